#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/core/Log.h"
#include "engine/render/Mesh.h"

namespace {

using engine::BoneWeight;
using engine::Color;
using engine::CombineInstance;
using engine::Matrix4x4;
using engine::Mesh;
using engine::Quaternion;
using engine::Vector2;
using engine::Vector3;
using engine::Vector4;

std::shared_ptr<Mesh> Triangle(float x) {
  auto m = std::make_shared<Mesh>();
  m->SetVertices({{x, 0, 0}, {x + 1, 0, 0}, {x, 1, 0}});
  m->SetTriangles({0, 1, 2});
  return m;
}

TEST(CombineMeshesTest, ConcatenatesVerticesOffsetsTrianglesAndFillsMissingChannels) {
  auto a = Triangle(0);
  a->SetColors({Color{0.005f, 0.005f, 0.005f, 0.005f}, Color{0.005f, 0.005f, 0.005f, 0.005f},
                Color{0.005f, 0.005f, 0.005f, 0.005f}});
  a->SetUVs(0, {{0, 0}, {1, 0}, {0, 1}});
  auto b = Triangle(5);
  b->SetUVs(2, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}});
  b->SetNormals({{0, 0, 1}, {0, 0, 1}, {0, 0, 1}});

  Mesh combined;
  combined.name = "combine:man";
  const CombineInstance entries[] = {{a, 0, Matrix4x4::identity()}, {b, 0, Matrix4x4::TRS({100, 0, 0}, {}, {1, 1, 1})}};
  combined.CombineMeshes(entries, /*useMatrices=*/false);

  EXPECT_EQ(combined.name, "combine:man");
  ASSERT_EQ(combined.vertexCount(), 6);
  EXPECT_EQ(combined.vertices()[3], (Vector3{5, 0, 0}));  // the entry's transform is not applied
  EXPECT_EQ(combined.triangles(), (std::vector<int32_t>{0, 1, 2, 3, 4, 5}));
  // Channels present in one entry only are filled for the other.
  ASSERT_EQ(combined.colors().size(), 6u);
  EXPECT_EQ(combined.colors()[0].r, 0.005f);
  EXPECT_EQ(combined.colors()[4], Color::white());
  EXPECT_EQ(combined.uv()[5], (Vector2{0, 0}));
  EXPECT_EQ(combined.GetUVs(2)[0], (Vector2{0, 0}));
  EXPECT_EQ(combined.GetUVs(2)[3], (Vector2{0.5f, 0.5f}));
  EXPECT_EQ(combined.normals()[1], (Vector3{}));
  EXPECT_TRUE(combined.GetUVs(1).empty());
  EXPECT_EQ(combined.bounds().min(), (Vector3{0, 0, 0}));
  EXPECT_EQ(combined.bounds().max(), (Vector3{6, 1, 0}));
}

TEST(CombineMeshesTest, AppliesTransformsAndTurnsMirroredTrianglesRound) {
  auto a = Triangle(0);
  a->SetNormals({{0, 0, 1}, {0, 0, 1}, {0, 0, 1}});
  a->SetTangents({{1, 0, 0, 1}, {1, 0, 0, 1}, {1, 0, 0, 1}});
  Mesh combined;
  const CombineInstance entries[] = {
      {a, 0, Matrix4x4::TRS({0, 0, 10}, Quaternion::Euler(0, 90, 0), {2, 2, 2})},
      {a, 0, Matrix4x4::TRS({}, {}, {-1, 1, 1})},  // mirrored in x
  };
  combined.CombineMeshes(entries);
  // Rotated 90 degrees about y: +x becomes -z, scaled by 2, moved to z = 10.
  EXPECT_NEAR(combined.vertices()[1].x, 0, 1e-5f);
  EXPECT_NEAR(combined.vertices()[1].z, 8, 1e-5f);
  EXPECT_NEAR(combined.normals()[0].x, 1, 1e-5f);  // +z turned to +x, still unit length
  EXPECT_NEAR(combined.tangents()[0].z, -1, 1e-5f);
  EXPECT_EQ(combined.tangents()[0].w, 1);
  // The mirrored copy keeps facing the same way: its winding is reversed.
  EXPECT_EQ((std::vector<int32_t>(combined.triangles().begin() + 3, combined.triangles().end())),
            (std::vector<int32_t>{3, 5, 4}));
  EXPECT_EQ(combined.tangents()[3].w, -1);
}

TEST(CombineMeshesTest, SkinWeightsIndexTheConcatenatedBindPoses) {
  auto a = Triangle(0);
  a->SetBindposes({Matrix4x4::identity(), Matrix4x4::TRS({0, -1, 0}, {}, {1, 1, 1})});
  a->SetBoneWeights({{1, 0, 0, 0, 1, 0, 0, 0}, {1, 0, 0, 0, 0, 0, 0, 0}, {0.5f, 0.5f, 0, 0, 0, 1, 0, 0}});
  auto b = Triangle(3);
  b->SetBindposes({Matrix4x4::TRS({0, -2, 0}, {}, {1, 1, 1})});
  b->SetBoneWeights(std::vector<BoneWeight>(3, BoneWeight{1, 0, 0, 0, 0, 0, 0, 0}));
  auto plain = Triangle(9);  // no skin

  Mesh combined;
  const CombineInstance entries[] = {{a, 0, {}}, {b, 0, {}}, {plain, 0, {}}};
  combined.CombineMeshes(entries, false);
  ASSERT_EQ(combined.bindposes().size(), 3u);
  EXPECT_EQ(combined.bindposes()[2], b->bindposes()[0]);
  ASSERT_EQ(combined.boneWeights().size(), 9u);
  EXPECT_EQ(combined.boneWeights()[0].boneIndex0, 1);
  EXPECT_EQ(combined.boneWeights()[2].boneIndex1, 1);
  EXPECT_EQ(combined.boneWeights()[3].boneIndex0, 2);  // b's bone 0 follows a's two bones
  EXPECT_EQ(combined.boneWeights()[6], BoneWeight{});

  // Moved entries keep binding their vertices to the same bone pose.
  Mesh moved;
  const Matrix4x4 t = Matrix4x4::TRS({4, 0, 0}, Quaternion::Euler(0, 30, 0), {1, 1, 1});
  const CombineInstance one[] = {{a, 0, t}};
  moved.CombineMeshes(one);
  const Vector3 bound = moved.bindposes()[1].MultiplyPoint3x4(moved.vertices()[2]);
  const Vector3 original = a->bindposes()[1].MultiplyPoint3x4(a->vertices()[2]);
  EXPECT_NEAR(bound.x, original.x, 1e-5f);
  EXPECT_NEAR(bound.y, original.y, 1e-5f);
  EXPECT_NEAR(bound.z, original.z, 1e-5f);
}

TEST(CombineMeshesTest, EdgeCases) {
  engine::ScopedLogCapture log;
  // Combining into one of the sources reads it before replacing it.
  auto self = Triangle(0);
  const CombineInstance twice[] = {{self, 0, {}}, {self, 0, {}}, {nullptr, 0, {}}};
  self->CombineMeshes(twice);
  EXPECT_EQ(self->vertexCount(), 6);
  EXPECT_EQ(self->triangles().back(), 5);
  EXPECT_TRUE(log->Contains("combine instance 2 has no mesh"));

  // More vertices than 16-bit indices reach switch the index format.
  auto big = std::make_shared<Mesh>();
  big->SetVertices(std::vector<Vector3>(40000));
  big->SetTriangles({0, 1, 39999});
  Mesh combined;
  const CombineInstance two[] = {{big, 0, {}}, {big, 0, {}}};
  combined.CombineMeshes(two);
  EXPECT_EQ(combined.indexFormat(), engine::IndexFormat::UInt32);
  EXPECT_EQ(combined.triangles().back(), 79999);
}

TEST(MeshTangentsTest, FollowTheUvDirectionAndSurviveMissingUvs) {
  Mesh m;
  m.SetVertices({{0, 0, 0}, {0, 0, 1}, {1, 0, 0}, {1, 0, 1}});
  m.SetTriangles({0, 1, 2, 2, 1, 3});
  m.SetUVs(0, {{0, 0}, {0, 1}, {1, 0}, {1, 1}});
  m.RecalculateNormals();
  m.RecalculateTangents();
  // The bitangent (v runs along +z) is w * cross(normal, tangent).
  for (const Vector4& t : m.tangents()) EXPECT_EQ(t, (Vector4{1, 0, 0, -1}));

  // u running against x flips the tangent; without UVs any perpendicular
  // unit tangent is given.
  m.SetUVs(0, {{1, 0}, {1, 1}, {0, 0}, {0, 1}});
  m.RecalculateTangents();
  EXPECT_EQ(m.tangents()[0].x, -1);
  m.SetUVs(0, {});
  m.RecalculateTangents();
  for (const Vector4& t : m.tangents()) {
    EXPECT_NEAR(t.x * t.x + t.y * t.y + t.z * t.z, 1, 1e-5f);
    EXPECT_NEAR(t.y, 0, 1e-5f);  // perpendicular to the up normal
  }
}

}  // namespace
