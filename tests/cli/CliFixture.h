#pragma once

#include "cli/Analyse.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdlib.h>
#include <string>
#include <sys/wait.h>
#include <vector>

namespace vendral::testing {

// A fresh folder for one test, removed with everything in it afterwards.
class ScratchFolder {
public:
    ScratchFolder()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "vendral-cli-XXXXXX").string();
        path_ = ::mkdtemp(pattern.data());
    }
    ~ScratchFolder() { std::filesystem::remove_all(path_); }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

private:
    std::filesystem::path path_;
};

inline void writeFile(const std::filesystem::path& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

inline std::string readFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    EXPECT_TRUE(in) << "missing " << path;
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// The rows of a comma-separated table as cells, the header first. No quoted fields.
inline std::vector<std::vector<std::string>> tableCells(const std::string& table)
{
    std::vector<std::vector<std::string>> rows;
    std::istringstream in(table);
    for (std::string line; std::getline(in, line);) {
        std::vector<std::string> cells;
        std::size_t start = 0;
        for (std::size_t comma; (comma = line.find(',', start)) != std::string::npos; start = comma + 1)
            cells.push_back(line.substr(start, comma - start));
        cells.push_back(line.substr(start));
        rows.push_back(cells);
    }
    return rows;
}

// What one vendral-analyse run printed and returned.
struct RunResult {
    int status = -1;
    std::string out;
    std::string err;
};

// Runs vendral-analyse in this process with the given arguments (the program name is added).
inline RunResult analyse(const std::vector<std::string>& arguments, bool errIsTerminal = false)
{
    std::vector<std::string> words = {"vendral-analyse"};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<const char*> argv;
    for (const std::string& w : words)
        argv.push_back(w.c_str());
    std::ostringstream out, err;
    RunResult run;
    run.status = cli::runAnalyse(static_cast<int>(argv.size()), argv.data(), out, err, errIsTerminal);
    run.out = out.str();
    run.err = err.str();
    return run;
}

// Runs a built program through the shell; its output and errors are kept in files of the folder.
inline RunResult runProgram(const std::string& program, const std::string& arguments,
                            const ScratchFolder& scratch)
{
    const std::string command = program + " " + arguments + " >" + (scratch / "stdout").string() + " 2>" +
                                (scratch / "stderr").string() + " </dev/null";
    const int status = std::system(command.c_str());
    RunResult run;
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.out = readFile(scratch / "stdout");
    run.err = readFile(scratch / "stderr");
    return run;
}

} // namespace vendral::testing
