// Where the skip to final puts the plane: on the extended approach line of
// the destination runway, nose along the approach, 10 degrees down, no bank,
// about 492 units back from and 102 units above the outer approach point,
// whatever the plane's own scale.
#include "game/gplay/route/rules/final_approach.h"

#include <gtest/gtest.h>

#include <cmath>
#include <glm/geometric.hpp>

#include "orv/scene3d/transform3d.h"

namespace {

using namespace orvanta;

TEST(FinalApproach, ThePlaneStandsOnTheExtendedApproachLine) {
    struct Case {
        glm::vec3 wp3, wp0;
        float scale;
        double heading_deg;  // atan2(x, z) of the approach
    };
    const Case cases[] = {
        {{0, 85, -1960}, {0, 1.5f, -130}, 0.15f, 0},          // towards +z
        {{1000, 85, 0}, {0, 1.5f, 0}, 0.15f, -90},            // towards -x
        {{-300, 60, 200}, {500, 2, 1000}, 0.2f, 45},          // diagonal, another scale
        {{50, 90, 3000}, {50, 10, 1000}, 0.15f * 1.5f, 180},  // towards -z, a larger plane
    };
    for (const Case& c : cases) {
        const orv::Transform3D t = final_approach::placement(c.wp3, c.wp0, c.scale);
        const glm::vec3 d = final_approach::approach_direction(c.wp3, c.wp0);
        EXPECT_NEAR(glm::length(d), 1.0f, 1e-5f);
        EXPECT_NEAR(std::remainder(std::atan2(d.x, d.z) * 180.0 / M_PI - c.heading_deg, 360.0), 0.0, 1e-3);
        // The scale is kept on every axis.
        const glm::vec3 s = orv::basis_scale(t.basis);
        EXPECT_NEAR(s.x, c.scale, 1e-5f);
        EXPECT_NEAR(s.y, c.scale, 1e-5f);
        EXPECT_NEAR(s.z, c.scale, 1e-5f);
        // Nose along the approach, 10 degrees down; the wings level.
        const glm::vec3 nose = glm::normalize(t.basis[2]);
        EXPECT_NEAR(nose.y, -std::sin(final_approach::kPitchDown), 1e-4f);
        EXPECT_NEAR(glm::dot(glm::normalize(glm::vec3(nose.x, 0, nose.z)), d), 1.0f, 1e-4f);
        EXPECT_NEAR(glm::normalize(t.basis[0]).y, 0.0f, 1e-5f) << "no bank";
        // About 492 units back along the approach and 102 above the point,
        // with the move measured on the unit nose, not the scaled one.
        const glm::vec3 off = t.origin - c.wp3;
        EXPECT_NEAR(glm::dot(glm::vec3(off.x, 0, off.z), d), -500.0 * std::cos(final_approach::kPitchDown),
                    0.05);
        EXPECT_NEAR(off.y, 500.0 * std::sin(final_approach::kPitchDown) + 15.0, 0.05);
        EXPECT_NEAR(glm::length(glm::cross(glm::vec3(off.x, 0, off.z), d)), 0.0f, 1e-2f) << "on the line";
    }
}

TEST(FinalApproach, PointsOnOneVerticalGiveADirectionNotNaN) {
    const glm::vec3 d = final_approach::approach_direction({5, 80, 5}, {5, 2, 5});
    EXPECT_EQ(d, glm::vec3(0, 0, 1));
    const orv::Transform3D t = final_approach::placement({5, 80, 5}, {5, 2, 5}, 0.15f);
    EXPECT_TRUE(std::isfinite(t.origin.x) && std::isfinite(t.origin.y) && std::isfinite(t.origin.z));
}

}  // namespace
