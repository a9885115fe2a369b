#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/frame_clock.hpp"
#include "core/layout.hpp"
#include "display/image.hpp"
#include "display/node.hpp"
#include "input/participants.hpp"
#include "platform/clock.hpp"
#include "render/bitmap_text.hpp"
#include "ui/keyboard/keyboard_geometry.hpp"
#include "ui/keyboard/nickname_box.hpp"

namespace ui {

/// The pictures of the on-screen keyboard.
struct KeyboardTextures {
  display::Texture kbb_t;    ///< The backdrop strip.
  display::Texture kbk_t;    ///< A character key.
  display::Texture kbsqk_t;  ///< Caps and delete.
  display::Texture kbsp_t;   ///< Space.
  display::Texture kb123_t;  ///< The layout key and OK.
  display::Texture chdel_t, chcaps1_t, chcaps2_t, chcaps3_t;
};

/// One key of the on-screen keyboard; places and sizes are design units.
struct KeyboardKey {
  std::string ch;                 ///< What it types now.
  std::string och;                ///< Its character in the letters layout.
  std::string och2;               ///< Its character in the symbols layout; "" none.
  double x = 0, y = 0;            ///< Centre.
  double x1 = 0;                  ///< Letters-layout x.
  double x2 = 0;                  ///< Symbols-layout x.
  double w2 = 72, h2 = 100;       ///< Half size of the touch area.
  bool v = true;                  ///< Shown and usable.
  double dv = 0;                  ///< Press amount, 0..1.
  double wdv = -1;                ///< Held press amount; -1 none.
  double scx = 1, scy = 1;        ///< Image scale.
  double am = 1;                  ///< Brightness.
  double damx = 0.3, damy = 0.3;  ///< Shrink per unit of press.
  bool regular = false;           ///< A key of the four character rows.
  bool has_char = false;          ///< Types ch.
  bool digit = false;
  bool abc = false;  ///< A letter.
  bool cap = false;
  bool del = false;
  bool altchars = false;                    ///< The layout key.
  bool done = false;                        ///< OK.
  std::shared_ptr<display::Image> ii;       ///< The key's image.
  std::shared_ptr<display::Container> chh;  ///< Its label.
  std::shared_ptr<display::Image> ch_ii;    ///< Icon of caps and delete.
  double label_y = -64;                     ///< The label's y.
  double lttm = 0;                          ///< Caps only: its last tap, ms.
};

/// The on-screen keyboard: a letters-and-digits layout with shift and caps lock, a symbols
/// layout, space, a repeating delete and OK, typing into the nickname box. It is the touch
/// pipeline's first part. Its frame steps: stepKeys (key animation and delete repeat, early) and
/// stepFade (after the screen-shake step).
class Keyboard : public input::KeyboardTouches {
 public:
  struct Links {
    display::Container& keyboard_layer;
    const core::Layout& screen;
    const core::FrameClock& frame_clock;
    const platform::Clock& clock;
    render::BitmapText& text;
    NicknameBox& box;
  };
  Keyboard(const Links& links, const KeyboardTextures& textures);
  Keyboard(const Keyboard&) = delete;
  Keyboard& operator=(const Keyboard&) = delete;

  /// Makes the backdrop and the 41 keys (start-up).
  void create();
  /// The box took the focus: the keyboard opens on its text, in lower-case letters.
  void open();

  // The touch pipeline's part.
  void endDeleteRepeat() override { del_touch_id = -1; }
  Start start(const input::TouchPoint& touch) override;
  void move(const input::TouchPoint& touch) override;
  void end(const input::TouchPoint& touch) override;
  /// closeKeyboard.
  void close() override;

  /// Shows caps mode kbcm.
  void updateCaps();
  /// Shows layout kblm.
  void updateKeys();
  /// The layout's step 11: scale and origin for the orientation.
  void place();

  void stepKeys();
  void stepFade();

  std::string kbs;                     ///< The text being typed.
  bool kbv = false;                    ///< Open.
  bool kbrv = false;                   ///< Its layer is visible.
  double kba = 0;                      ///< Its fade, 0..1.
  int kbcm = 0;                        ///< Caps mode: 0 lower case, 1 shift, 2 caps lock.
  int kblm = 0;                        ///< Layout: 0 letters and digits, 1 symbols.
  int del_touch_id = -1;               ///< The touch holding delete; -1 none.
  double last_del_tm = 0;              ///< The last delete, ms.
  int del_reps = 0;                    ///< Repeats so far.
  int done_touch_id = -1;              ///< The touch that went down on OK; -1 none.
  double kbsc = keyboardScale(false);  ///< Logical units per design unit.
  double kbx = 0, kby = 0;  ///< The keyboard's origin, logical units from the screen centre.
  std::vector<KeyboardKey> kbks;
  std::shared_ptr<display::Container> kbbh;  ///< Backdrop and key images.
  std::shared_ptr<display::Container> kblh;  ///< Key labels.
  std::shared_ptr<display::Image> kbb_ii;

  static constexpr std::size_t kMaxLength = 24;  ///< Characters.
  static constexpr double kFirstRepeatMs = 400;
  static constexpr double kRepeatMs = 100;
  static constexpr double kCapsLockMs = 300;  ///< Two caps taps within this lock upper case.

 private:
  KeyboardKey& addKey(const display::Texture& texture, double x, double y, double w2, double h2);
  void drawLabel(KeyboardKey& key);
  [[nodiscard]] bool inside(const KeyboardKey& key, double px, double py) const;
  void removeLast();
  void textChanged();
  void animate(KeyboardKey& key, double vfr);
  [[nodiscard]] KeyboardKey* findKey(bool KeyboardKey::*kind);

  Links links_;
  KeyboardTextures textures_;
};

}  // namespace ui
