#include <vector>

#include "UiTestSupport.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextPic.h"
#include "engine/ui/VertexHelper.h"

namespace engine::uitest {
namespace {

// Records the order in which mesh modifiers ran and what they saw.
struct Recorder : UIBehaviour, IMeshModifier {
  std::vector<std::string>* order = nullptr;
  std::string name;
  int seen = -1;
  void ModifyMesh(VertexHelper& vh) override {
    seen = vh.currentVertCount();
    order->push_back(name);
    // Each modifier moves the first vertex one unit right.
    UIVertex v;
    vh.PopulateUIVertex(v, 0);
    v.position.x += 1;
    vh.SetUIVertex(v, 0);
  }
};

class GeometryTest : public UiTest {};

TEST_F(GeometryTest, AGraphicDrawsItsRectangleAndModifiersRunInOrderOnEveryRebuild) {
  auto* image = MakeBox("Image", nullptr, {0, 0}, {100, 50})->gameObject()->AddComponent<Image>();
  image->SetColor(Color(1, 0, 0, 1));
  std::vector<std::string> order;
  auto* first = image->gameObject()->AddComponent<Recorder>();
  auto* second = image->gameObject()->AddComponent<Recorder>();
  first->order = second->order = &order;
  first->name = "first";
  second->name = "second";

  const VertexHelper& mesh = image->GetMesh();
  ASSERT_EQ(mesh.currentVertCount(), 4);
  EXPECT_EQ(mesh.indices(), (std::vector<int>{0, 1, 2, 2, 3, 0}));
  ExpectNear(mesh.vertices()[0].position, {-50 + 2, 25, 0});  // moved by both modifiers
  ExpectNear(mesh.vertices()[2].position, {50, -25, 0});
  EXPECT_EQ(mesh.vertices()[1].color, (Color32{255, 0, 0, 255}));
  EXPECT_EQ(order, (std::vector<std::string>{"first", "second"}));

  // A rebuild starts again from the graphic's own geometry.
  image->GetMesh();
  ExpectNear(image->GetMesh().vertices()[0].position, {-50 + 2, 25, 0});
  EXPECT_EQ(order.size(), 6u);
}

TEST_F(GeometryTest, TextHasOneQuadPerUtf16UnitLineBreaksIncluded) {
  auto* text = MakeBox("Label", nullptr, {0, 0}, {200, 100})->gameObject()->AddComponent<Text>();
  text->SetFontSize(20);
  text->SetText("ab\n\xE4\xB8\xAD\xF0\x9F\x98\x80");  // "ab", a break, a CJK character, an emoji
  const VertexHelper& mesh = text->GetMesh();
  ASSERT_EQ(mesh.currentVertCount(), 6 * 4);  // a, b, \n, 中, emoji high + low unit
  std::vector<UIVertex> stream;
  mesh.GetUIVertexStream(stream);
  ASSERT_EQ(stream.size(), 36u);
  // Six vertices per quad: top left, top right, bottom right, bottom right,
  // bottom left, top left.
  EXPECT_EQ(stream[0], stream[5]);
  EXPECT_EQ(stream[2], stream[3]);
  // Upper left alignment: the rectangle's left edge is -100, its top 50.
  struct Quad {
    int q;
    float left, right, top, bottom;
  };
  const Quad quads[] = {
      {0, -100, -90, 50, 30},  // 'a' is half the size wide
      {1, -90, -80, 50, 30},
      {2, -80, -80, 50, 30},  // the line break has no width
      {3, -100, -80, 30, 10},
      {4, -80, -60, 30, 10},
      {5, -60, -60, 30, 10},  // the emoji's second unit has no width
  };
  for (const Quad& c : quads) {
    SCOPED_TRACE(c.q);
    const auto& v = mesh.vertices();
    ExpectNear(v[4 * c.q].position, {c.left, c.top, 0});
    ExpectNear(v[4 * c.q + 2].position, {c.right, c.bottom, 0});
  }
}

TEST_F(GeometryTest, TheRichTextControlReportsClickedLinksAndStripsColourTags) {
  auto* pic = MakeBox("Pic", nullptr, {0, 0}, {400, 40})->gameObject()->AddComponent<TextPic>();
  pic->SetFontSize(20);
  pic->SetText("go <a href=map>here</a> now");
  std::vector<std::string> clicked;
  pic->onHrefClick.AddListener([&](std::string href) { clicked.push_back(href); });
  // "go " is 30 units wide from the left edge (screen x 760); the link follows.
  PointerEventData on_link = PointerAt({760 + 35, 540 + 10});
  pic->OnPointerClick(on_link);
  PointerEventData beside = PointerAt({760 + 5, 540 + 10});
  pic->OnPointerClick(beside);
  EXPECT_EQ(clicked, (std::vector<std::string>{"map"}));

  struct Case {
    const char* text;
    const char* expected;
  };
  const Case cases[] = {
      {"<color=#ff0000>red</color> plain", "red plain"},
      {"<color=#ff0000ff>red</color>", "f>red"},         // fifteen characters go, the rest stays
      {"ab<color=#12", "ab<color=#12"},                  // fewer than fifteen to the end
      {"<a href=x><color=#00ff00>go</color></a>", "go"},  // the display text shows a link's label
  };
  for (const Case& c : cases) EXPECT_EQ(pic->GetNotLabelText(c.text), c.expected) << c.text;
}

}  // namespace
}  // namespace engine::uitest
