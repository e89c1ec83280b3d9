#pragma once

#include "app/shell/Form1.h"

#include <QFile>
#include <QImage>
#include <QString>

#include <cstring>

namespace vendral::testing {

// What a user can see of the traced lines and what the analyses read of them: compared whole, so
// that an action refused or undone shows any trace it left.
struct ProjectSnapshot {
    explicit ProjectSnapshot(Form1& form)
        : lineTable(form.model().LineTable), lineCount(form.model().lineCount),
          intersectionsComputed(form.model().intersectionsComputed), count(form.Text1->Text()),
          map(form.Picture1->Image()), inset(form.Picture2->Image())
    {
    }

    decltype(ProjectModel::LineTable) lineTable;
    std::int16_t lineCount;
    std::int16_t intersectionsComputed;
    QString count;
    QImage map;
    QImage inset;
};

// The tables bit for bit: -0 differs from 0, as it would in a file.
inline bool sameBits(const decltype(ProjectModel::LineTable)& a, const decltype(ProjectModel::LineTable)& b)
{
    return std::memcmp(a.row(1), b.row(1), sizeof(float) * a.rows * a.cols) == 0;
}

inline void expectSame(const ProjectSnapshot& before, Form1& form)
{
    const ProjectSnapshot now(form);
    EXPECT_TRUE(sameBits(now.lineTable, before.lineTable));
    EXPECT_EQ(now.lineCount, before.lineCount);
    EXPECT_EQ(now.intersectionsComputed, before.intersectionsComputed);
    EXPECT_EQ(now.count, before.count);
    EXPECT_TRUE(now.map == before.map) << "the map window changed";
    EXPECT_TRUE(now.inset == before.inset) << "the inset changed";
}

inline QByteArray readFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

inline void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

} // namespace vendral::testing
