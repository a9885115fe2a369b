/*
 * Builds the menu widgets against fakes and drives them by simulated touches and hand-stepped
 * frames. A process-wide Gpu holds the context, textures and renderer, and a Rig holds a fresh set
 * of state, widgets and fakes for one test. The Rig constructor wires callbacks, runs the start-up
 * steps and warms up the frame loop. From then on a touch enters through the fake stage, passes
 * through the touch handling and reaches a widget while frame() runs. Time moves only when frame()
 * adds to the fake clock or a test changes it, so fades and delays can be counted in frames.
 */
#pragma once

// The settings panel, the nickname box and the keyboard, built as start-up builds them, on the
// real textures and a real GL context, on a fake stage, clock, store and system.

#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "atlas/asset_folder.hpp"
#include "atlas/display_layers.hpp"
#include "atlas/startup_textures.hpp"
#include "core/build.hpp"
#include "core/frame_clock.hpp"
#include "core/game_state.hpp"
#include "core/layout.hpp"
#include "core/preferences.hpp"
#include "core/settings.hpp"
#include "core/tables.hpp"
#include "core/view.hpp"
#include "core/world.hpp"
#include "display/factories.hpp"
#include "display/renderer.hpp"
#include "input/controls.hpp"
#include "input/fingers.hpp"
#include "input/touch_regions.hpp"
#include "input/touches.hpp"
#include "paint/png.hpp"
#include "render/bitmap_text.hpp"
#include "skins/wardrobe.hpp"
#include "support/display/offscreen_gl.hpp"
#include "support/platform/fake_clock.hpp"
#include "support/platform/fake_stage.hpp"
#include "support/platform/fake_system.hpp"
#include "support/platform/memory_store.hpp"
#include "ui/app_lifecycle.hpp"
#include "ui/button.hpp"
#include "ui/checkbox.hpp"
#include "ui/keyboard/keyboard.hpp"
#include "ui/keyboard/nickname_box.hpp"
#include "ui/layout.hpp"
#include "ui/settings/settings_panel.hpp"
#include "ui/start_up.hpp"
#include "zembo/random.hpp"

namespace settings_testing {

// Gpu hands this to the texture sheets, which need a trace to write to. Their messages are
// dropped.
class QuietTrace : public platform::Trace {
 public:
  void write(std::string_view) override {}
};

/// The built assets: beside the test program unless NOODLEBOOP_ASSET_DIR names them.
inline std::filesystem::path assetDir() {
  // A variable that is set but empty still counts as set and gives an empty path.
  if (const char* dir = std::getenv("NOODLEBOOP_ASSET_DIR")) return dir;
  // The path comes from the running executable, not the working directory, so the tests can be
  // started from anywhere. canonical() throws if the link cannot be resolved.
  return std::filesystem::canonical("/proc/self/exe").parent_path() / "assets";
}

/// One GL context and the start-up textures for the whole test program: the textures must die
/// with the context, so both live to the end of the process.
struct Gpu {
  // Members are built in the order they are declared, whatever this list says: the GL context
  // first, then the trace and the assets, which the sheets are given, then the textures. Moving gl
  // below sheets or startup would leave them without a context while they are built.
  Gpu() : assets(assetDir()), sheets(0, assets, trace) {
    sheets.startTextures();
    // The metrics are needed by registerAll, so a missing file stops here with the folder's name
    // instead of failing later inside a test.
    const auto metrics = assets.glyphMetrics();
    if (!metrics) throw std::runtime_error("no glyph metrics in " + assetDir().string());
    // The callback gives a constant 0.25, so whatever asks it for a value gets the same one in
    // each run.
    startup.registerAll(sheets, {nullptr, *metrics, [] { return 0.25; }});
    sheets.finishTextures(assets);
    startup.glyphs.makeImages();
  }
  display_testing::OffscreenGl gl;
  QuietTrace trace;
  atlas::AssetFolder assets;
  atlas::TextureSheets sheets;
  atlas::StartupTextures startup;
  render::BitmapText text{startup.glyphs};
  // The renderer is shared by all rigs, so it has a clock of its own. A Rig's clock would die with
  // that Rig.
  fakes::FakeClock render_clock;
  display::Renderer renderer{render_clock};
};

/// The shared context, made current again: tests run between two rigs make and delete their own
/// contexts, and deleting the current one leaves none, where no texture can be made and no draw
/// lands.
inline Gpu& gpu() {
  // Built on the first call and reused afterwards. If the constructor throws, nothing is kept and
  // the next call tries again.
  static Gpu* const shared = new Gpu();  // Reachable to the end: never a leak.
  shared->gl.makeCurrent();
  return *shared;
}

// Takes the texture out of its container. The container must not be null, since it is dereferenced
// unchecked.
inline display::Texture tex(const atlas::GameTextureContainer* c) { return c->texture; }

// Gathers the panel's textures from several groups of the start-up set into the one struct the
// panel takes. makeSaveNick() uses it too, for the checkbox images.
inline ui::SettingsPanelTextures panelTextures() {
  const atlas::StartupTextures& s = gpu().startup;
  const atlas::SettingsTextures& m = s.menu.settings;
  const atlas::PanelButtonTextures& p = s.server_list.panel_buttons;
  const atlas::IconTextures& i = s.server_list.icons;
  const atlas::ControlTextures& c = s.controls;
  ui::SettingsPanelTextures t;
  t.sbg_t = tex(m.sbg_t);
  t.cmb_t = tex(m.cmb_t);
  t.cmbsh_t = tex(m.cmbsh_t);
  t.cmbh_t = tex(m.cmbh_t);
  t.arrowmode_t = tex(m.arrowmode_t);
  t.classicmode_t = tex(m.classicmode_t);
  t.joystickmode_t = tex(m.joystickmode_t);
  t.uis_t = tex(p.uis_t);
  t.uissh_t = tex(p.uissh_t);
  t.uisetting_h_t = tex(p.uisetting_h_t);
  t.boostsetting_t = tex(p.boostsetting_t);
  t.boostsettingboost_t = tex(p.boostsettingboost_t);
  t.boostsettingjoystick_t = tex(p.boostsettingjoystick_t);
  t.checkbox = {tex(m.checkbox_t), tex(m.checkboxsh_t), tex(m.checkmark_t)};
  t.phone_icon_t = tex(m.phone_icon_t);
  t.orientation_t = tex(c.orientation_t);
  t.spinscreen_t = tex(c.spinscreen_t);
  t.icon_pj_t = tex(i.icon_pj_t);
  t.happylock_t = tex(i.happylock_t);
  t.audiospeaker_t = tex(c.audiospeaker_t);
  t.audiowaves_t = tex(c.audiowaves_t);
  t.music_t = tex(c.music_t);
  t.a_none_t = tex(s.world.accessories.a_none_t);
  t.pvp_t = tex(s.menu.buttons.pvp_t);
  return t;
}

// The list is positional and its entries share one type, so swapping two of them still compiles
// and puts the wrong image on a key. Keep the order equal to that of the fields in
// ui::KeyboardTextures.
inline ui::KeyboardTextures keyboardTextures() {
  const atlas::KeyboardTextures& k = gpu().startup.menu.keyboard;
  return {tex(k.kbb_t),   tex(k.kbk_t),     tex(k.kbsqk_t),   tex(k.kbsp_t),   tex(k.kb123_t),
          tex(k.chdel_t), tex(k.chcaps1_t), tex(k.chcaps2_t), tex(k.chcaps3_t)};
}

/// Where a start-up preference set lands after a restart: the store's values in a new store,
/// read by the start-up's own reader.
inline core::Preferences readBack(const fakes::MemoryStore& store) {
  // Only what has reached the store's values counts here. A flag changed in a Rig's prefs but not
  // stored shows up as its old or default value.
  fakes::MemoryStore fresh;
  fresh.values = store.values;
  core::Settings settings(&fresh);
  core::Preferences prefs;
  ui::readStoredPreferences(settings, prefs);
  return prefs;
}

/// The menus' part of the app on a phone-sized stage, in the order start-up builds it.
struct Rig {
  // The scale makes the shorter side 480 logical units: 1280 by 720 gives 720 / 480 = 1.5, and so
  // does 720 by 1280. A square stage counts as upright. Passing another rig's store as `stored`
  // acts out a restart.
  explicit Rig(int width = 1280, int height = 720, const std::string& lang = "en",
               const fakes::MemoryStore* stored = nullptr, core::BuildFlags build = {})
      : flags(build), lang_(lang), scale_(std::min(width, height) / 480.0) {
    // Must come before start(), which reads the preferences. The values are assigned into this
    // rig's own store, so later changes are not written to the one passed in.
    if (stored != nullptr) store.values = stored->values;
    gpu();
    tables.buildSmallOffsetTables();
    stage.stage_width = width;
    stage.stage_height = height;
    stage.stage_orientation =
        width > height ? platform::Orientation::kTurnedRight : platform::Orientation::kUpright;
    screen.force_game_scale = scale_;
    wire();
    start();
  }

  // Connects the parts as the app would. It runs before start(), so a hook fired while the widgets
  // are being built already has its target. The lambdas keep `this`, so a Rig must stay at the
  // address where it was made.
  void wire() {
    stage.on_touch_begin = [this](const platform::TouchEvent& e) { touches.startTouch(e); };
    stage.on_touch_move = [this](const platform::TouchEvent& e) { touches.trackTouch(e); };
    stage.on_touch_end = [this](const platform::TouchEvent& e) { touches.endTouch(e); };
    // A frame asked for by the stage runs the steps with 0 ms added, so it does not move the
    // test's time.
    stage.on_frame = [this](const platform::FrameEvent&) { frame(0); };
    // touches is declared before the keyboard and the box, so it cannot take them in its
    // constructor and gets their addresses here.
    touches.keyboard = &keyboard;
    touches.nickname = &box;
    layout.on_place_menu_parts = [this] {
      keyboard.place();
      box.place();
    };
    layout.on_place_menu_corners = [this] { panel.placePrivacyButton(); };
    layout.on_place_screens = [this] { panel.reorientSettings(); };
    layout.on_place_menu_buttons = [this] { panel.placeBackdrop(); };
    layout.on_place_game_view = [this] { box.placeBackdrop(); };
    // Both layers get the same origin, so a logical position measured from the centre means the
    // same point for the menu and for the keyboard.
    layout.on_centre = [this](double x, double y) {
      for (auto* layer : {layers.all_layer.get(), layers.keyboard_layer.get()}) {
        layer->x = x;
        layer->y = y;
      }
    };
    layout.on_map_placement = [this] { panel.setMapOnTopOrNot(); };
    layout.on_lock_text = [this](bool locked) { panel.setLockRotationText(locked); };
    layout.on_lock_look = [this](bool locked) { panel.setLockLook(locked); };
    // The panel and the nickname box share this counter. It goes to 1 when one of them locks the
    // menu and back to 0 on release, so a doubled or forgotten call shows as another number.
    panel.on_disable_main_menu = [this] { ++menu_locks; };
    panel.on_enable_main_menu = [this] { --menu_locks; };
    panel.on_start_menu_music = [this] { menu_music = true; };
    panel.on_stop_menu_music = [this] { menu_music = false; };
    box.settings_shown = [this] { return panel.settings_shown; };
    box.on_disable_main_menu = [this] { ++menu_locks; };
    box.on_enable_main_menu = [this] { --menu_locks; };
    box.on_open_keyboard = [this] { keyboard.open(); };
    buttons.on_button_sound = [this] { ++click_sounds; };
    app.registerHandlers();
  }

  /// The end of start-up's steps that these screens take part in.
  void start() {
    // Comes first because the steps below read prefs, from the flipped controls to the checkbox
    // states.
    ui::readStoredPreferences(settings, prefs);
    layout.restoreOrientation(settings.getSo("force_orv"));
    // Set straight to its end value, so a stored flip is in place from the first frame instead of
    // sliding there.
    layout.fc_dist = prefs.flipped_controls ? 1 : 0;
    panel.createBackdropAndModes();
    panel.createBoostSides();
    panel.createNotice();
    makeSaveNick();
    panel.createCheckboxes();
    panel.createOrientationAndSound();
    panel.createOkButton();
    box.create();
    // Points into the optional, so makeSaveNick() must have run before this line. Calling it again
    // later would destroy the checkbox and build another while the layers still hold the old one's
    // parts.
    box.savenickbtn = &*savenickbtn;
    layers.login_layer->addChild(savenickbtn->shadow_ii);
    layers.login_layer->addChild(savenickbtn->label_batch);
    layers.login_layer->addChild(savenickbtn->holder);
    panel.putCheckboxesOnLayers();
    keyboard.create();
    // The setters run once the widgets exist, so that stored choices show on them. With music
    // stored as off, for example, the "New music" switch starts hidden.
    panel.setHighQuality(prefs.high_quality);
    panel.setDoubleTapBoostEnabled(prefs.double_tap_boost_enabled);
    box.setSaveNick(prefs.save_nick);
    panel.setSoundEnabled(prefs.sound_enabled);
    panel.setMusicEnabled(prefs.music_enabled);
    box.redrawNickBox();
    layout.applyStartLook();
    // With a delay set, touches can wait in a queue that frame() empties. This is why the tap
    // helpers run frames after each touch event.
    touches.setTouchDelay(ui::StartUp::kMenuTouchDelay);
    layout.built_game = true;
    layout.resize();
    while (frame_clock.ccfr < input::Touches::kWarmFrames) frame();
  }

  /// The main menu's save-nickname switch, as the menu makes it.
  void makeSaveNick() {
    const ui::SettingsPanelTextures t = panelTextures();
    ui::Checkbox& b = savenickbtn.emplace(t.checkbox, gpu().text);
    b.txa1 = 1;
    b.txa2 = -1;
    b.btn->sh_a = 0.3;
    b.shadow_ii->alpha = 0.3;
    b.btn->touch_padding = 12;
    b.btn->allow_keyboard = true;
    b.redrawLabel(lang_ == "de" ? "Spitznamen nach Neustart speichern"
                                : "Save nickname after relaunch");
    b.setChecked(prefs.save_nick);
    // The preference is flipped first, and the store, the box and the checkmark are then set from
    // the new value, so the four agree.
    b.btn->clicked = [this] {
      prefs.save_nick = !prefs.save_nick;
      settings.setSo("save_nick", std::string(prefs.save_nick ? "yes" : "no"), clock.now());
      box.setSaveNick(prefs.save_nick);
      savenickbtn->setChecked(prefs.save_nick);
    };
    buttons.makeBtn(b.btn);
    // Registered like the other buttons but left disabled, so taps do nothing until something
    // enables it.
    b.btn->disable();
  }

  /// Some other button of the menu: a green bar with its label.
  std::shared_ptr<ui::Button> textButton(display::Container& layer, const std::string& label) {
    // The 64 by 40 bar is moved by half its size, so it spans -32 to 32 and -20 to 20 around the
    // holder's origin. The bar is also the touch image. No click handler is set, so the caller
    // adds one.
    auto b = std::make_shared<ui::Button>();
    b->holder = display::newSprite();
    auto bar = std::make_shared<display::Quad>(64, 40, 0x50A878);
    bar->x = -32;
    bar->y = -20;
    auto text = display::newSprite();
    gpu().text.drawText(label, *text,
                        {.y = -12,
                         .size = 21,
                         .bold = true,
                         .colour = 0xFFFFFF,
                         .outline = 0.25,
                         .align = render::TextAlign::kCentre});
    b->holder->addChild(bar);
    b->holder->addChild(text);
    b->ii = bar;
    b->bouncy = true;
    layer.addChild(b->holder);
    buttons.makeBtn(b);
    return b;
  }

  /// One frame of the loop with these screens' steps in their order; `ms` pass first.
  void frame(double ms = 8) {
    // The clock must move before readClock(), or this frame would not see the time that passed.
    // The default 8 ms makes one tick, so ten frames take a 20-tick fade half way.
    clock.now_ms += ms;
    frame_clock.readClock();
    frame_clock.countFrame();
    frame_clock.clampTicks(false);
    frame_clock.applyLag({});
    // Runs before the widgets step, so a touch that falls due in this frame is handled in the same
    // frame.
    if (touches.hasDelayedTouches()) touches.processDelayedTouches();
    // While paused, the clock is still read and waiting touches are still handled, but no widget
    // moves and endFrame() is not reached.
    if (state.rendering_paused) return;
    keyboard.stepKeys();
    buttons.step();
    keyboard.stepFade();
    panel.stepFade();
    box.step();
    panel.stepFlip();
    frame_clock.endFrame();
  }
  void frames(int n, double ms = 8) {
    for (int i = 0; i < n; ++i) frame(ms);
  }

  // Touches in logical units from the screen centre.
  [[nodiscard]] double sx(double x) const { return (x + screen.ww / 2) * screen.force_game_scale; }
  // Turns a logical height into stage pixels. With hh at 480 and a scale of 1.5, y = -168 gives
  // (-168 + 240) * 1.5 = 108.
  [[nodiscard]] double sy(double y) const { return (y + screen.hh / 2) * screen.force_game_scale; }
  void down(int id, double x, double y) { stage.touchBegin(id, sx(x), sy(y)); }
  void up(int id, double x, double y) { stage.touchEnd(id, sx(x), sy(y)); }
  /// A tap at (x, y) logical units: down, two frames, up, two frames (the menus' delay).
  void tap(double x, double y, int id = 1) {
    down(id, x, y);
    frames(3);
    up(id, x, y);
    frames(3);
  }
  /// A tap on the middle of a button's touch image.
  void tap(const ui::Button& b, int id = 1) {
    // These bounds are already in stage pixels, so the touch skips sx() and sy(). It takes the
    // whole touch path instead of calling the click handler, so tapping a disabled button shows
    // that nothing happens.
    const auto r = b.stageBounds();
    if (!r) throw std::runtime_error("the button has no bounds");
    const double cx = (r->left + r->right) / 2;
    const double cy = (r->top + r->bottom) / 2;
    stage.touchBegin(id, cx, cy);
    frames(3);
    stage.touchEnd(id, cx, cy);
    frames(3);
  }
  /// The keyboard key of character `c` in the current layout, at its centre.
  [[nodiscard]] std::pair<double, double> keyCentre(const ui::KeyboardKey& key) const {
    // The key's place is scaled by kbsc and moved by the keyboard's origin. The result is in
    // logical units from the centre, as tap() expects.
    return {keyboard.kbx + key.x * keyboard.kbsc, keyboard.kby + key.y * keyboard.kbsc};
  }
  void tapKey(const ui::KeyboardKey& key, int id = 1) {
    const auto [x, y] = keyCentre(key);
    tap(x, y, id);
  }
  // A key with the right ch is passed over while its v is false. The result refers into
  // keyboard.kbks, so it must not be kept once that list changes. A missing key throws, which
  // fails the test at once.
  const ui::KeyboardKey& key(std::string_view ch) const {
    for (const auto& k : keyboard.kbks) {
      if (k.ch == ch && k.v) return k;
    }
    throw std::runtime_error("no such key");
  }
  // `kind` is a pointer to a member of KeyboardKey that can be tested as true or false. The first
  // key where it is true is returned, and v is not checked.
  template <typename Kind>
  const ui::KeyboardKey& keyOf(Kind kind) const {
    for (const auto& k : keyboard.kbks) {
      if (k.*kind) return k;
    }
    throw std::runtime_error("no such key");
  }
  void openPanel() {
    // The fade takes 20 ticks, so 25 frames finish it with some to spare. open() refuses during a
    // game, and this helper does not check for that.
    panel.open();
    frames(25);
  }
  /// Focuses the nickname box by a tap on it and lets the keyboard come up.
  void focusBox() {
    tap(0, box.nick_y);
    frames(30);
  }
  // Closes through the OK button, so the panel must be open with that button enabled.
  void closePanel() {
    tap(*panel.settingsokbtn);
    frames(25);
  }

  /// The whole stage drawn on transparent black.
  paint::Bitmap draw() {
    paint::Bitmap shot(stage.stage_width, stage.stage_height);
    // gpu() makes the shared context current again before drawing, in case another test has taken
    // it away.
    if (!gpu().renderer.drawToBitmap(*root, shot)) throw std::runtime_error("cannot draw");
    return shot;
  }
  /// Draws the whole stage into a bitmap and writes it where NOODLEBOOP_LOOK says.
  paint::Bitmap look(const std::string& name) {
    paint::Bitmap shot = draw();
    // Without the variable nothing is written. A failed write is ignored, so it cannot fail a
    // test.
    if (const char* dir = std::getenv("NOODLEBOOP_LOOK")) {
      (void)paint::savePng(shot, std::string(dir) + "/" + name + ".png");
    }
    return shot;
  }

  // The order of these members matters. They are built from top to bottom, and later ones take
  // references or pointers to earlier ones: layers needs root and scale_, settings needs store,
  // keyboard needs box. They are destroyed in reverse, so users go before what they use.
  core::BuildFlags flags;
  std::string lang_;
  double scale_;  // Stage pixels per logical unit.
  std::shared_ptr<display::Container> root = display::newSprite();
  atlas::DisplayLayers layers{*root, scale_, false};
  fakes::FakeStage stage;
  fakes::FakeDevice device;
  fakes::FakeClock clock;
  fakes::MemoryStore store;
  fakes::FakeSystem system;
  // A fixed seed, so each rig starts from the same random sequence.
  zembo::Random random{7};
  core::Tables tables;
  core::View view;
  core::GameState state;
  core::Preferences prefs;
  core::Layout screen;
  core::DeviceValues device_values = core::deviceValues(true, flags);
  skins::Wardrobe wardrobe{random, false};
  core::World world{{tables, view, state, wardrobe}, random};
  core::FrameClock frame_clock{clock};
  core::Settings settings{&store};
  input::Controls controls{screen, device_values};
  input::TouchRegions regions{screen};
  input::Fingers fingers{
      {state, world, view, screen, prefs, settings, frame_clock, clock, controls}};
  input::Touches touches{{state, world, screen, frame_clock, clock, fingers, regions}, false};
  ui::Buttons buttons{regions, frame_clock, prefs};
  ui::Layout layout{
      {stage, &device, clock, screen, device_values, state, settings, prefs, controls}, flags};
  // The panel sees later changes to this string, so a test can clear it after the rig is built.
  std::string web_host = "https://game.test:8443";
  // The gpu() calls here run before the constructor's body, so the shared context and textures
  // exist by the time the widgets are built.
  ui::SettingsPanel panel{{buttons,
                           *layers.settings_layer,
                           *layers.settings_bg_layer,
                           *layers.settings_back_layer,
                           *layers.settings_front_layer,
                           *layers.settings_text_layer,
                           prefs,
                           settings,
                           state,
                           frame_clock,
                           clock,
                           tables,
                           screen,
                           layout,
                           controls,
                           world,
                           device_values,
                           gpu().text,
                           system,
                           web_host},
                          panelTextures(),
                          flags,
                          lang_};
  // Empty until start() calls makeSaveNick(), because the checkbox needs the preferences to have
  // been read.
  std::optional<ui::Checkbox> savenickbtn;
  ui::NicknameBox box{{*layers.login_layer, prefs, settings, state, frame_clock, clock, tables,
                       screen, layout, gpu().text},
                      {tex(gpu().startup.menu.lbg_t), tex(gpu().startup.menu.keyboard.nickbg_t),
                       tex(gpu().startup.menu.keyboard.tbi_t)}};
  ui::Keyboard keyboard{{*layers.keyboard_layer, screen, frame_clock, clock, gpu().text, box},
                        keyboardTextures()};
  ui::AppLifecycle app{{stage, &device, system, clock, state, prefs, touches, layout, panel},
                       flags};
  int menu_locks = 0;
  int click_sounds = 0;
  // Starts as if the menu music were playing. The panel's hooks then set it, so it shows the last
  // start or stop asked for.
  bool menu_music = true;
};

}  // namespace settings_testing
