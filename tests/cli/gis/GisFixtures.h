#pragma once

// Fixture files written through GDAL itself, in a scratch folder per test.

#include <gtest/gtest.h>

#include <gdal_priv.h>
#include <ogrsf_frmts.h>

#include <filesystem>
#include <optional>
#include <stdlib.h>
#include <string>
#include <vector>

namespace vendral::gis::testing {

struct FixtureFeature {
    std::string wkt; // empty: a feature without geometry
    std::string name;
    int lanes = 0;
};

struct FixtureLayer {
    std::string name;
    OGRwkbGeometryType type = wkbLineString;
    std::vector<FixtureFeature> features;
};

// British National Grid: metres with six digits, where single precision would not do.
inline constexpr int FixtureEpsg = 27700;

// Writes the layers with fields "name" (text) and "lanes" (integer) where the format takes fields.
inline void writeFixture(const std::filesystem::path& file, const char* driverName,
                         const std::vector<FixtureLayer>& layers,
                         std::vector<std::string> datasetOptions = {},
                         std::vector<std::string> layerOptions = {})
{
    GDALAllRegister();
    GDALDriver* driver = GetGDALDriverManager()->GetDriverByName(driverName);
    ASSERT_NE(driver, nullptr) << driverName;
    CPLStringList datasetList, layerList;
    for (const std::string& option : datasetOptions)
        datasetList.AddString(option.c_str());
    for (const std::string& option : layerOptions)
        layerList.AddString(option.c_str());
    GDALDatasetUniquePtr dataset(
        driver->Create(file.string().c_str(), 0, 0, 0, GDT_Unknown, datasetList.List()));
    ASSERT_TRUE(dataset) << file;
    OGRSpatialReference crs;
    crs.importFromEPSG(FixtureEpsg);
    crs.SetAxisMappingStrategy(OAMS_TRADITIONAL_GIS_ORDER);
    const bool takesFields = std::string(driverName) != "DXF";
    for (const FixtureLayer& wantedLayer : layers) {
        OGRLayer* layer = dataset->CreateLayer(wantedLayer.name.c_str(), takesFields ? &crs : nullptr,
                                               wantedLayer.type, layerList.List());
        ASSERT_NE(layer, nullptr) << file;
        if (takesFields) {
            OGRFieldDefn name("name", OFTString);
            OGRFieldDefn lanes("lanes", OFTInteger);
            ASSERT_EQ(layer->CreateField(&name), OGRERR_NONE);
            ASSERT_EQ(layer->CreateField(&lanes), OGRERR_NONE);
        }
        for (const FixtureFeature& wantedFeature : wantedLayer.features) {
            OGRFeature feature(layer->GetLayerDefn());
            if (takesFields) {
                feature.SetField("name", wantedFeature.name.c_str());
                feature.SetField("lanes", wantedFeature.lanes);
            }
            if (!wantedFeature.wkt.empty()) {
                OGRGeometry* geometry = nullptr;
                ASSERT_EQ(OGRGeometryFactory::createFromWkt(wantedFeature.wkt.c_str(), nullptr, &geometry),
                          OGRERR_NONE)
                    << wantedFeature.wkt;
                feature.SetGeometryDirectly(geometry);
            }
            ASSERT_EQ(layer->CreateFeature(&feature), OGRERR_NONE) << file << " " << wantedFeature.wkt;
        }
    }
}

// Opens a result as GIS programs do: a CSV's WKT column is its geometry, not also an attribute.
inline GDALDatasetUniquePtr openResult(const std::filesystem::path& file)
{
    const char* const csvOptions[] = {"KEEP_GEOM_COLUMNS=NO", nullptr};
    return GDALDatasetUniquePtr(GDALDataset::Open(file.string().c_str(), GDAL_OF_VECTOR, nullptr,
                                                  file.extension() == ".csv" ? csvOptions : nullptr));
}

// A scratch folder of its own for every test, removed afterwards.
class ScratchFolder : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Unique per run: the same tests may run at once from other build trees.
        std::string pattern = (std::filesystem::temp_directory_path() / "vendral-gis-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        folder = pattern;
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    // The names of the files in the scratch folder, sorted.
    std::vector<std::string> files() const
    {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    std::filesystem::path folder;
};

} // namespace vendral::gis::testing
