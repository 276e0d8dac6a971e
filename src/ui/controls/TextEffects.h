#pragma once
// Components around texts: the weighted input limit, letter spacing and the
// two-colour gradient (mesh effects run on every geometry rebuild), the
// clipboard copy and the position readout.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/InputField.h"
#include "engine/ui/UIBehaviour.h"
#include "engine/ui/VertexHelper.h"

namespace engine {
class JavaObject;
class Text;
}  // namespace engine

// Cuts what the player types to a weighted character limit. Characters are
// weighed 1 or 2 by the counting rule; a character outside the BMP (two
// UTF-16 units) weighs 2 under the ASCII rule and is never cut in half; the
// GB rule counts as UTF-8, the phones' default encoding.
class CheckInputLength : public engine::Component {
 public:
  enum class CodeType { ASCII = 1, GB = 2, Unicode = 3, UTF8 = 4 };

  engine::Ref<engine::InputField> m_Input;
  int Limit_Character_Length = 30;
  CodeType m_CodeType = CodeType::ASCII;

  // Sets the input field's text to its limited form.
  void Check();
  // The limited form of the field's text; empty for a rule outside 1 to 4.
  std::string GetCheckString(int rule) const;
  std::string CheckContentByASCII(std::string_view text) const;
  std::string CheckContentByGB(std::string_view text) const;
  std::string CheckContentByUnicode(std::string_view text) const;
  std::string CheckContentByUTF8(std::string_view text) const;

 private:
  std::string Limit(std::string_view text, int rule) const;
};

// Base of the text mesh effects: a mesh modifier on a graphic's object.
class BaseMeshEffect : public engine::UIBehaviour, public engine::IMeshModifier {
 public:
  bool IsActive() const { return isActiveAndEnabled(); }
};

// Extra distance between neighbouring characters, keeping the alignment.
class TextSpacing : public BaseMeshEffect {
 public:
  class Line {
   public:
    Line(int startVertexIndex, int length)
        : _startVertexIndex(startVertexIndex),
          _endVertexIndex(startVertexIndex + length * 6 - 1),
          _vertexCount(length * 6) {}
    int StartVertexIndex() const { return _startVertexIndex; }
    int EndVertexIndex() const { return _endVertexIndex; }
    int VertexCount() const { return _vertexCount; }

   private:
    int _startVertexIndex;
    int _endVertexIndex;
    int _vertexCount;
  };

  float Spacing = 1;

  void ModifyMesh(engine::VertexHelper& vh) override;
};

// Colours each character from topColor (upper edge) to bottomColor.
class QzGradient : public BaseMeshEffect {
 public:
  engine::Color32 topColor{255, 255, 255, 255};
  engine::Color32 bottomColor{0, 0, 0, 255};
  std::vector<engine::UIVertex> mVertexList;

  void ModifyMesh(engine::VertexHelper& vh) override;
  void ApplyGradient(std::vector<engine::UIVertex>& vertexList) const;
  static void ChangeColor(std::vector<engine::UIVertex>& vertexList, int index, engine::Color color);
  static void ChangeColor(std::vector<engine::UIVertex>& vertexList, int index, engine::Color32 color);

 private:
  bool made_ = false;
};

// Puts a text on the phone's clipboard through the Java bridge.
class CopyTool {
 public:
  static bool CopyToClipboard(const std::string& text);
  static bool CopyToClipboard_Android(const std::string& text);
  static engine::JavaObject Current();
};

// Keeps its object's world position and rotation as bracketed texts.
class CopyPosition : public engine::Component {
 public:
  std::string pos;
  std::string rotatation;
  std::string pos_rotatation;

  void Update() override;
};
