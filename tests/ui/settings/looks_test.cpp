// The panel and the keyboard drawn on a real GL context: every part on screen, none over
// another. With NOODLEBOOP_LOOK set, the pictures are written there to be looked at.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ui/settings/rig.hpp"

namespace {

using settings_testing::Rig;

struct Part {
  std::string name;
  display::Node* node;
  display::Rect r;  // Stage pixels.
};

void add(std::vector<Part>& parts, const std::string& name, display::Node& node) {
  for (const display::Node* n = &node; n != nullptr; n = n->parent()) {
    if (!n->visible) return;
  }
  if (const auto r = node.boundsIn(nullptr)) parts.push_back({name, &node, *r});
}

bool overlap(const display::Rect& a, const display::Rect& b) {
  return a.x < b.right() && b.x < a.right() && a.y < b.bottom() && b.y < a.bottom();
}

/// Where a part draws more than half opaque, drawn alone: boxes of soft shadows and of
/// transparent margins overlap freely, ink must not.
std::vector<bool> ink(Rig& rig, const Part& part) {
  // Everything beside the part's line of ancestors is hidden while it is drawn.
  std::vector<std::pair<display::Node*, bool>> hidden;
  for (display::Node* n = part.node; n->parent() != nullptr; n = n->parent()) {
    display::Container& parent = *n->parent();
    for (std::size_t i = 0; i < parent.childCount(); ++i) {
      display::Node* sibling = parent.childAt(i);
      if (sibling == n) continue;
      hidden.emplace_back(sibling, sibling->visible);
      sibling->visible = false;
    }
  }
  const paint::Bitmap shot = rig.draw();
  for (const auto& [node, was] : hidden) node->visible = was;
  std::vector<bool> mask(shot.pixels.size());
  for (std::size_t i = 0; i < mask.size(); ++i) mask[i] = (shot.pixels[i] >> 24) > 128;
  return mask;
}

/// Every part lies inside the stage, and no two parts' ink meets but the pair `excused`.
void expectOnScreenAndApart(Rig& rig, const std::vector<Part>& parts,
                            const std::pair<std::string, std::string>& excused = {}) {
  const double w = rig.stage.stage_width;
  const double h = rig.stage.stage_height;
  for (const Part& part : parts) {
    const display::Rect& r = part.r;
    EXPECT_TRUE(r.x >= 0 && r.y >= 0 && r.right() <= w && r.bottom() <= h)
        << part.name << " is cut off: " << r.x << ", " << r.y << " to " << r.right() << ", "
        << r.bottom();
  }
  std::vector<std::vector<bool>> masks;
  masks.reserve(parts.size());
  for (const Part& part : parts) masks.push_back(ink(rig, part));
  for (std::size_t i = 0; i < parts.size(); ++i) {
    EXPECT_TRUE(std::find(masks[i].begin(), masks[i].end(), true) != masks[i].end())
        << parts[i].name << " draws nothing";
    for (std::size_t j = i + 1; j < parts.size(); ++j) {
      if (!overlap(parts[i].r, parts[j].r)) continue;
      if (parts[i].name == excused.first && parts[j].name == excused.second) continue;
      std::size_t shared = 0;
      for (std::size_t k = 0; k < masks[i].size(); ++k) shared += masks[i][k] && masks[j][k];
      EXPECT_EQ(shared, 0U) << parts[i].name << " overlaps " << parts[j].name;
    }
  }
}

class PanelLooks : public ::testing::TestWithParam<std::tuple<bool, std::string>> {};

TEST_P(PanelLooks, EveryControlAndLabelIsOnScreenAndApart) {
  const auto [portrait, lang] = GetParam();
  core::BuildFlags android;
  Rig rig(portrait ? 720 : 1280, portrait ? 1280 : 720, lang, nullptr, android);
  // The note shows once forcing was tried without effect.
  rig.device_values.tried_forced_rotation = true;
  rig.panel.setLockRotationText(true);
  rig.openPanel();
  ui::SettingsPanel& p = rig.panel;
  std::vector<Part> parts;
  const char* modes[] = {"arrow", "classic", "joystick"};
  // In portrait the mode and boost-side buttons wait off screen, out of reach.
  if (!portrait) {
    for (std::size_t i = 0; i < 3; ++i) add(parts, modes[i], *p.mode_btns[i]->holder);
    add(parts, "boost left", *p.boostleftbtn->holder);
    add(parts, "boost right", *p.boostrightbtn->holder);
  }
  for (ui::SettingsPanel::Switch& s : p.settings_chks) {
    ui::Checkbox& box = *s.box;
    if (box.btn->sx > 5000) continue;
    add(parts, "switch " + box.blt, *box.holder);
    add(parts, "label " + box.blt, *box.label_batch);
  }
  add(parts, "orientation", *p.orientationbtn->holder);
  add(parts, "lock note", *p.ttr_txh);
  add(parts, "sound", *p.soundbtn->holder);
  add(parts, "music", *p.musicbtn->holder);
  add(parts, "OK", *p.settingsokbtn->holder);
  add(parts, "notice", *p.orientation_notice_mc);
  add(parts, "privacy", *p.pvpbtn->ii);
  EXPECT_GE(parts.size(), portrait ? 17U : 21U);
  // The note hangs 30 units below the orientation button's centre, and the button's phone
  // picture reaches 35 below it: the picture is too tall for its place (see the art's issue).
  expectOnScreenAndApart(rig, parts, {"orientation", "lock note"});
  rig.look(std::string("settings_") + (portrait ? "portrait_" : "landscape_") + lang);
}

INSTANTIATE_TEST_SUITE_P(BothWaysInEveryLanguage, PanelLooks,
                         ::testing::Combine(::testing::Bool(),
                                            ::testing::Values("en", "de", "es", "fr", "pt")));

class KeyboardLooks : public ::testing::TestWithParam<std::tuple<bool, std::string>> {};

TEST_P(KeyboardLooks, EveryKeyTheBoxAndTheSaveSwitchAreOnScreenAndApart) {
  const auto [portrait, lang] = GetParam();
  Rig rig(portrait ? 720 : 1280, portrait ? 1280 : 720, lang);
  rig.box.nick_txs = "Noodle";
  rig.box.redrawNickBox();
  rig.focusBox();
  ASSERT_TRUE(rig.keyboard.kbv);
  std::vector<Part> parts;
  for (ui::KeyboardKey& key : rig.keyboard.kbks) {
    add(parts, "key " + key.ch + (key.cap ? "caps" : "") + (key.del ? "delete" : ""), *key.ii);
  }
  add(parts, "nickname box", *rig.box.nickbg_ii);
  add(parts, "save switch", *rig.savenickbtn->holder);
  add(parts, "save label", *rig.savenickbtn->label_batch);
  EXPECT_EQ(parts.size(), 44U);
  expectOnScreenAndApart(rig, parts);
  // Each label sits inside its key.
  for (const ui::KeyboardKey& key : rig.keyboard.kbks) {
    const auto label = key.chh->boundsIn(nullptr);
    const auto image = key.ii->boundsIn(nullptr);
    if (!label || !image) continue;
    EXPECT_TRUE(label->x >= image->x && label->right() <= image->right() && label->y >= image->y &&
                label->bottom() <= image->bottom())
        << "the label of " << key.ch << " leaves its key";
  }
  rig.look(std::string("keyboard_") + (portrait ? "portrait_" : "landscape_") + lang);
  // The symbols layout.
  rig.tapKey(rig.keyOf(&ui::KeyboardKey::altchars), 3);
  rig.frames(40);
  rig.look(std::string("keyboard_symbols_") + (portrait ? "portrait_" : "landscape_") + lang);
}

INSTANTIATE_TEST_SUITE_P(BothWaysInTwoLanguages, KeyboardLooks,
                         ::testing::Combine(::testing::Bool(), ::testing::Values("en", "de")));

}  // namespace
