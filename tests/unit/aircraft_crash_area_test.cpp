// Every aircraft scene's crash area leaves room to rotate for take-off: the
// box must not reach the ground before the plane pitches 10 degrees nose up
// about its main wheels (rotation is 8 to 10 degrees), nor stand on the
// ground with the plane level.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "orv/value.h"
#include "test_support.h"

namespace {

namespace fs = std::filesystem;

const orv::Value* child(const orv::Value& node, const std::string& name) {
    if (!node.contains("children")) return nullptr;
    for (const orv::Value& c : node["children"])
        if (c.value("name", "") == name) return &c;
    return nullptr;
}

float coord(const orv::Value& node, int axis) {
    if (!node.contains("props") || !node["props"].contains("position")) return 0.0f;
    return node["props"]["position"][axis].get<float>();
}

TEST(AircraftCrashArea, EveryPlaneCanRotateTenDegreesOnItsWheels) {
    const fs::path folder = fs::path(orvtest::source_content_dir()) / "Assets/Fabs/Airliners";
    int planes = 0;
    for (const auto& dir : fs::directory_iterator(folder)) {
        if (!dir.is_directory()) continue;
        for (const auto& file : fs::directory_iterator(dir.path())) {
            const std::string name = file.path().filename().string();
            if (name.size() < 11 || name.substr(name.size() - 11) != ".scene.json") continue;
            std::ifstream in(file.path());
            std::stringstream text;
            text << in.rdbuf();
            const orv::Value scene = orv::Value::parse(text.str(), nullptr, false);
            ASSERT_FALSE(scene.is_discarded()) << name;
            const orv::Value* fx = child(scene, "FX");
            const orv::Value* ground = child(scene, "PosGround");
            ASSERT_TRUE(fx && ground) << name;
            const orv::Value* area = child(*fx, "AreaDestruc");
            ASSERT_TRUE(area && area->contains("children") && !(*area)["children"].empty()) << name;
            const orv::Value& shape = (*area)["children"][0];
            ASSERT_EQ(shape["props"]["shape"]["type"], "box") << name;
            const orv::Value& size = shape["props"]["shape"]["size"];
            // The box's bottom and rear edge in the plane's own space (+z is forward).
            const float bottom = coord(*fx, 1) + coord(*area, 1) + coord(shape, 1) - size[1].get<float>() / 2;
            const float rear = coord(*fx, 2) + coord(*area, 2) + coord(shape, 2) - size[2].get<float>() / 2;
            const float wheels = coord(*ground, 2);
            EXPECT_GT(bottom, 0.0f) << name << ": the crash area reaches below the wheels";
            const double angle = std::atan2(bottom, wheels - rear) * 180.0 / M_PI;
            EXPECT_GE(angle, 10.0) << name << ": the tail's crash area meets the ground at " << angle
                                   << " degrees";
            ++planes;
        }
    }
    EXPECT_GE(planes, 14);
}

}  // namespace
