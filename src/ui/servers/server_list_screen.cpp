/*
 * Builds the server list, a grid of server buttons with an enter-code and a close button, and runs
 * its fades. Opening sets a flag and builds the grid; stepFade then makes the layer visible and
 * raises svoa to 1. A pick or the close button starts the fade-out, during which the disabled
 * buttons stay on screen until the final step kills them. The grid is thrown away and rebuilt on
 * opening and on a layout change, and that pass also finds the scale and right edge from which the
 * enter-code button is placed.
 */
#include "ui/servers/server_list_screen.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "display/factories.hpp"
#include "zembo/to_int.hpp"

namespace ui {
namespace {

// The grid's design cell and its margins, logical units at scale 1.
constexpr double kCellWidth = 217;
constexpr double kCellHeight = 116;
constexpr double kCellGap = 14;
constexpr double kWidthReserve = 93;
constexpr double kRowsReserve = 1.6;  // Rows' worth of height kept free below the grid.
constexpr double kStartScale = 0.8;
constexpr double kScaleStep = 0.01;
constexpr double kSmallestScale = 0.1;
constexpr double kGridTop = 16;
constexpr double kLeastRightEdge = 100;
constexpr double kShadowDrop = 6;
constexpr double kCloseShadowDrop = 4;
constexpr double kThirdShadow = 3;  // Shadows drawn at a third of full size.
constexpr double kBackdropMargin = 32;
constexpr double kEnterCodeScale = 0.35;
constexpr double kEnterCodeBottom = 20;
constexpr double kEnterCodeMargin = 20;  // Least room to the screen's left edge.
constexpr double kCloseScale = 0.3;
constexpr double kCloseRight = 35;
constexpr double kCloseTop = 39;
constexpr double kClosePadding = 8;
constexpr double kPressDepth = 0.85;
constexpr double kPressTint = 0.5;
constexpr double kFadeInTicks = 20;
constexpr double kFadeOutTicks = 40;
constexpr double kPulseTicksPerRadian = 10;
constexpr double kPulseMiddle = 0.65;
constexpr double kPulseSwing = 0.35;
constexpr double kNoPingShown = 50000;  // ms; an unpinged server shows no " ms" text.

// Ping classes: upper bounds in ms, and the colour stops that a class runs between.
constexpr std::array<double, 5> kClassStarts = {0, 65, 135, 210, 300};
// Class k runs from stop k at its lower bound to stop k + 1 at its upper one; class 4 has no upper
// bound and stays at the last stop.
constexpr std::array<std::array<int, 3>, 5> kStops = {{
    {160, 255, 160},  // Pale green.
    {0, 255, 0},      // Green.
    {255, 255, 0},    // Yellow.
    {255, 136, 0},    // Orange.
    {255, 64, 64},    // Red.
}};

// Ping bars on the button, design units: four bars standing on one line, each 13 taller.
constexpr int kBars = 4;
constexpr double kBarUnit = 13;
constexpr double kBarLeft = 22.5;
constexpr double kBarPitch = 18;
constexpr double kBarWidth = 12;
constexpr double kBarBase = 13;
constexpr double kBarDim = 0.25;

void scaleTo(display::Node& node, double s) { node.scale_x = node.scale_y = s; }

// Null is accepted because the enter-code and close buttons don't exist until createButtons has
// run.
void setEnabled(const std::shared_ptr<Button>& b, bool on) {
  if (!b) return;
  if (on) b->enable();
  else b->disable();
}

}  // namespace

// Shrinks the buttons from scale 0.8 until the rows plus the reserve fit the height; smaller
// buttons can also give more columns and so fewer rows. For 10 buttons in 1000 by 600 the column
// pitch is 217 * 0.8 + 14 = 187.6, floor(907 / 187.6) gives 4 columns, 10 / 4 + 1 gives 3 rows,
// and (3 + 1.6) * 106.8 = 491.28 fits at once.
ServerGridFit fitServerButtons(int shown, double mww, double thh) {
  ServerGridFit fit;
  const auto refit = [&] {
    // A screen narrower than one button still gets one column rather than a division by 0.
    fit.columns = std::max(
        1, zembo::toInt(std::floor((mww - kWidthReserve) / (kCellWidth * fit.scale + kCellGap))));
    fit.rows = shown / fit.columns + 1;
  };
  fit.scale = kStartScale;
  refit();
  while ((fit.rows + kRowsReserve) * (kCellHeight * fit.scale + kCellGap) > thh) {
    fit.scale -= kScaleStep;
    refit();
    // Ends the search when no scale fits; the grid may then be taller than thh. refit has already
    // run, so columns and rows still match the scale returned.
    if (fit.scale < kSmallestScale) break;
  }
  return fit;
}

// Takes the class of the first upper bound above ptm, then blends that class's two stops. 100 ms
// is class 1 with v = (100 - 65) / 70 = 0.5, halfway from green to yellow: red is floor(127.5) =
// 127 and the colour 0x7FFF00. A bound belongs to the next class, so 65 ms is class 1 with v = 0.
PingLook pingLook(double ptm, bool first) {
  PingLook look;
  look.k = 4;
  for (int k = 0; k < 4; ++k) {
    const std::size_t next = static_cast<std::size_t>(k) + 1;
    if (ptm < kClassStarts[next]) {
      look.k = k;
      look.v = (ptm - kClassStarts[static_cast<std::size_t>(k)]) /
               (kClassStarts[next] - kClassStarts[static_cast<std::size_t>(k)]);
      break;
    }
  }
  if (look.k == 4) look.v = 0;
  // Puts a slower first button at the very end of class 0, where the blend gives 0x00FF00. One
  // already in class 0 keeps its own fraction. Done before the blend, so that bars and colour
  // agree.
  if (first && look.k >= 1) {
    look.k = 0;
    look.v = 1;
  }
  const auto k = static_cast<std::size_t>(look.k);
  std::uint32_t colour = 0;
  for (std::size_t c = 0; c < 3; ++c) {
    int channel = kStops[k][c];
    // Class 4 has no stop after it, so reading kStops[k + 1] there would run past the array.
    if (look.k < 4) {
      channel = zembo::toInt(std::floor(kStops[k][c] + (kStops[k + 1][c] - kStops[k][c]) * look.v));
    }
    // A negative ptm gives a negative v and can push a channel above 255; the clamp keeps it out
    // of its neighbour's bits.
    colour = colour << 8 | static_cast<std::uint32_t>(std::clamp(channel, 0, 255));
  }
  look.colour = colour;
  return look;
}

ServerListScreen::ServerListScreen(const Links& links, const ServerListScreenTextures& textures)
    : links_(links), textures_(textures) {}

// Portrait with the notch at the top, so the grid has to start below it. With orv 2 the notch is
// at the bottom, which repositionEnterServerIDBtn handles.
bool ServerListScreen::upright() const { return links_.screen.portrait && links_.layout.orv == 0; }

void ServerListScreen::createBackdrop() {
  svbg_ii = display::newImage(textures_.svbg_t);
  links_.servers_back_layer.addChild(svbg_ii);
}

// Both buttons start disabled, and showServers enables them. Their pictures hang straight on the
// layers with no holder, so repositionEnterServerIDBtn moves ii and sh_ii themselves.
void ServerListScreen::createButtons() {
  const auto shadowed = [this](const display::Texture& face, const display::Texture& shadow,
                               double scale) {
    auto b = std::make_shared<Button>();
    auto image = display::newImage(face);
    centrePivot(*image);
    scaleTo(*image, scale);
    b->sh_ii = display::newImage(shadow);
    centrePivot(*static_cast<display::Image*>(b->sh_ii.get()));
    scaleTo(*b->sh_ii, scale * kThirdShadow);
    links_.servers_back_layer.addChild(b->sh_ii);
    links_.servers_front_layer.addChild(image);
    b->ii = image;
    b->sc = scale;
    b->depresses = true;
    b->down_tint_amt = kPressTint;
    b->ww = face.width();
    b->hh = face.height();
    b->sh_layer =
        std::dynamic_pointer_cast<display::Container>(links_.servers_back_layer.shared_from_this());
    b->layer = std::dynamic_pointer_cast<display::Container>(
        links_.servers_front_layer.shared_from_this());
    Button* raw = b.get();  // The record outlives every call of its own callbacks.
    b->down_frame = [raw] { raw->followShadow(kThirdShadow, raw->sh_a, kShadowDrop); };
    links_.buttons.makeBtn(b);
    b->disable();
    return b;
  };
  servercodebtn = shadowed(textures_.svesi_t, textures_.svesish_t, kEnterCodeScale);
  servercodebtn->clicked = [this] { on_show_servercode(); };
  servercancelxbtn = shadowed(textures_.svcx_t, textures_.svcxsh_t, kCloseScale);
  servercancelxbtn->atae = true;
  servercancelxbtn->touch_padding = kClosePadding;
  servercancelxbtn->depth = kPressDepth;
  Button* close = servercancelxbtn.get();
  close->down_frame = [close] { close->followShadow(kThirdShadow, close->sh_a, kShadowDrop); };
  servercancelxbtn->clicked = [this] {
    if (servers_shown && !hiding_servers) hideServers(false);
  };
}

// servers_shown stays true through the fade-out, so the list can't be opened again until that has
// ended. The layer is still hidden on return; the next stepFade shows it, because svoa is 0 then.
void ServerListScreen::showServers() {
  const core::GameState& s = links_.state;
  if (settings_shown() || links_.servers.entries().empty() || s.playing || s.deathPending() ||
      s.rendering_paused || servers_shown) {
    return;
  }
  servers_shown = true;
  servers_shown_at_tm = links_.clock.ctm;
  on_disable_main_menu();
  regenerateServerButtons();
  setEnabled(servercodebtn, true);
  setEnabled(servercancelxbtn, true);
}

void ServerListScreen::regenerateServerButtons() {
  killServerButtons();
  // The loop below can only raise this, so without the reset a narrower grid would keep the edge
  // of a wider one before it.
  svab_right_x = kLeastRightEdge;
  const std::vector<net::ServerPtr> shown = links_.servers.shownEntries(csid);
  const core::Layout& screen = links_.screen;
  const double notch = upright() ? links_.layout.notch_size : 0;
  const ServerGridFit fit =
      fitServerButtons(static_cast<int>(shown.size()), screen.mww, screen.mhh - notch);
  const double s = fit.scale;
  svabsc = s;
  const double pitch_x = kCellWidth * s + kCellGap;
  const double pitch_y = kCellHeight * s + kCellGap;
  const double top = -screen.mhh2 + kGridTop + notch;
  // x is centred on the full column count, so a short last row fills from the left. With 4 columns
  // and a pitch of 187.6 the columns stand at -281.4, -93.8, 93.8 and 281.4; index 5 goes to
  // column 1, row 1.
  for (std::size_t i = 0; i < shown.size(); ++i) {
    const int column = static_cast<int>(i) % fit.columns;
    const int row = static_cast<int>(i) / fit.columns;
    const double x = -((fit.columns - 1) / 2.0) * pitch_x + column * pitch_x;
    const double y = top + row * pitch_y + kCellHeight * s / 2;
    svabtns.push_back(makeServerButton(shown[i], x, y, s, i == 0));
    svabtn_entries.push_back(shown[i]);
    svab_right_x = std::max(svab_right_x, x + kCellWidth * s / 2);
  }
  // Stays at alpha 0 if no shown server matches csid; highlightShown then keeps the pulse away
  // from it.
  svabh_ii = display::newImage(textures_.svabh_t);
  centrePivot(*svabh_ii);
  svabh_ii->blend = display::BlendMode::kAdd;
  svabh_ii->alpha = 0;
  links_.servers_front_layer.addChild(svabh_ii);
  for (std::size_t i = 0; i < svabtns.size(); ++i) {
    if (svabtn_entries[i]->sid != csid) continue;
    svabh_ii->x = svabtns[i]->sx;
    svabh_ii->y = svabtns[i]->sy;
    scaleTo(*svabh_ii, s);
    svabh_ii->alpha = 1;
    break;
  }
  repositionEnterServerIDBtn();
  // The new buttons aren't disabled on creation, so a rebuild while the keypad is up has to turn
  // them off again.
  if (servercode_shown()) disableServerButtons();
}

// Face, number, ping bars and ping text are children of the holder, laid out in design units
// around its centre, so they scale together. The shadow lies on the back layer instead and needs
// its own position and scale.
std::shared_ptr<Button> ServerListScreen::makeServerButton(const net::ServerPtr& entry, double x,
                                                           double y, double s, bool first) {
  auto b = std::make_shared<Button>();
  b->holder = display::newSprite();
  b->holder->x = x;
  b->holder->y = y;
  scaleTo(*b->holder, s);
  auto face = display::newImage(textures_.svab_t);
  centrePivot(*face);
  b->holder->addChild(face);
  render::BitmapText& text = links_.text;
  text.drawText(std::to_string(entry->sid), *b->holder,
                {.x = -84.5, .y = -28, .size = 38, .colour = 0xFFFFFF, .alpha = 1, .outline = 1});
  const PingLook look = pingLook(entry->ptm, first);
  drawPingBars(*b->holder, look);
  if (entry->ptm < kNoPingShown) {
    text.drawText(std::to_string(zembo::toInt(entry->ptm)) + " ms", *b->holder,
                  {.x = 85.5,
                   .y = 16,
                   .size = 20,
                   .colour = look.colour,
                   .alpha = 0.75,
                   .outline = 0,
                   .align = render::TextAlign::kRight});
  }
  auto shadow = display::newImage(textures_.svabsh_t);
  centrePivot(*shadow);
  shadow->x = x;
  shadow->y = y + kShadowDrop;
  scaleTo(*shadow, s);
  links_.servers_back_layer.addChild(shadow);
  links_.servers_front_layer.addChild(b->holder);

  b->ii = face;
  b->sc = s;
  b->bouncy = true;
  b->depth = kPressDepth;
  b->down_tint_amt = kPressTint;
  b->colorable = std::vector<std::shared_ptr<display::Node>>{face};
  b->sx = x;
  b->sy = y;
  b->ssy = y + kShadowDrop;
  b->sh_ii = shadow;
  b->sh_a = 1;
  b->ww = textures_.svab_t.width();
  b->hh = textures_.svab_t.height();
  b->sh_layer =
      std::dynamic_pointer_cast<display::Container>(links_.servers_back_layer.shared_from_this());
  b->layer =
      std::dynamic_pointer_cast<display::Container>(links_.servers_front_layer.shared_from_this());
  Button* raw = b.get();  // The record outlives every call of its own callbacks.
  const int sid = entry->sid;
  // Keeps shadow and highlight on the button while it moves. csid is read at each call, since a
  // pick changes it, and svabh_ii is tested because it's null from killServerButtons until a
  // rebuild makes a new one.
  b->down_frame = [this, raw, sid] {
    raw->followShadow(1, raw->sh_a, kShadowDrop);
    if (sid == csid && svabh_ii) {
      svabh_ii->x = raw->holder->x;
      svabh_ii->y = raw->holder->y;
      svabh_ii->scale_x = raw->holder->scale_x;
      svabh_ii->scale_y = raw->holder->scale_y;
    }
  };
  // Holder and shadow are on different layers, so taking off one would leave the other on screen.
  b->killed = [raw] {
    raw->holder->removeFromParent();
    raw->sh_ii->removeFromParent();
  };
  // The entry is held weakly: a click on a button whose entry left the list does nothing.
  const std::weak_ptr<net::ServerEntry> held = entry;
  b->clicked = [this, held] {
    if (!servers_shown || hiding_servers) return;
    const net::ServerPtr picked = held.lock();
    const std::vector<net::ServerPtr>& sos = links_.servers.entries();
    // A successful lock doesn't prove that the server is still listed: svabtn_entries holds the
    // entry for as long as the button is up.
    if (!picked || std::find(sos.begin(), sos.end(), picked) == sos.end()) return;
    chooseServer(picked);
    // With false this just starts the fade; finishing at once would kill the button whose click is
    // still running.
    hideServers(false);
  };
  links_.buttons.makeBtn(b);
  return b;
}

// Bars below lit are full and those above it dim. 100 ms has k = 1 and v = 0.5, so lit is 4 and
// bar 4 gets alpha 0.25 + 0.75 * 0.5 = 0.625. In class 0 lit is 5 and all four bars are full; in
// class 4 lit is 1, and v = 0 makes that bar full too.
void ServerListScreen::drawPingBars(display::Container& holder, const PingLook& look) const {
  const int lit = kBars + 1 - look.k;  // The bar that shows the fraction within the class.
  for (int j = 1; j <= kBars; ++j) {
    const double left = kBarLeft + kBarPitch * (j - 1);
    const double height = kBarUnit * j;
    auto backing = display::newImage(textures_.pingbar_t);
    backing->x = left - 1;
    backing->y = kBarBase - height - 1;
    backing->setWidth(kBarWidth + 2);
    backing->setHeight(height + 2);
    backing->tint = 0x000000;
    holder.addChild(backing);
    auto bar = display::newImage(textures_.pingbar_t);
    bar->x = left;
    bar->y = kBarBase - height;
    bar->setWidth(kBarWidth);
    bar->setHeight(height);
    bar->tint = look.colour;
    if (j == lit) bar->alpha = kBarDim + (1 - kBarDim) * (1 - look.v);
    else bar->alpha = j < lit ? 1 : kBarDim;
    holder.addChild(bar);
  }
}

// Reads svabsc and svab_right_x, so regenerateServerButtons calls it after placing the grid.
void ServerListScreen::repositionEnterServerIDBtn() {
  const core::Layout& screen = links_.screen;
  const Layout& layout = links_.layout;
  const bool upside_down = screen.portrait && layout.orv == 2;
  if (servercodebtn) {
    Button& b = *servercodebtn;
    const double s = svabsc;
    b.sc = b.xsc = b.ysc = s;
    scaleTo(*b.ii, s);
    // With a right edge of 100, half_width 120 and mww2 130, the flush position is x = -20, but
    // the screen's edge asks for at least -130 + 20 + 120 = 10, so 10 wins.
    const double half_width = s * b.ww / 2;
    // Flush with the grid's right edge, but inside the screen: the art is wider than a server
    // button, and a grid of one or two narrow columns ends short of it.
    b.sx = std::max(svab_right_x - half_width, -screen.mww2 + kEnterCodeMargin + half_width);
    b.sy = screen.mhh2 - kEnterCodeBottom - s * b.hh / 2 - (upside_down ? layout.notch_size : 0);
    b.ii->x = b.sx;
    b.ii->y = b.sy;
    b.ssy = b.sy + kShadowDrop;
    b.sh_ii->x = b.sx;
    b.sh_ii->y = b.ssy;
    scaleTo(*b.sh_ii, s * kThirdShadow);
  }
  if (servercancelxbtn) {
    Button& b = *servercancelxbtn;
    b.sx = screen.mww2 - kCloseRight;
    b.sy = -screen.mhh2 + kCloseTop + (upright() ? layout.servercancelx_portrait_ofy : 0);
    b.ii->x = b.sx;
    b.ii->y = b.sy;
    b.ssy = b.sy + kCloseShadowDrop;
    b.sh_ii->x = b.sx;
    b.sh_ii->y = b.ssy;
  }
}

void ServerListScreen::disableServerButtons() {
  for (const auto& b : svabtns) b->disable();
}

void ServerListScreen::setButtonsEnabled(bool on) {
  for (const auto& b : svabtns) setEnabled(b, on);
  setEnabled(servercodebtn, on);
  setEnabled(servercancelxbtn, on);
}

// A call while the list is closed or already fading does nothing, so `now` can't cut short a fade
// under way. The main menu is enabled at once, before the fade ends.
void ServerListScreen::hideServers(bool now) {
  if (!servers_shown || hiding_servers) return;
  hiding_servers = true;
  // Set to 1 even if the fade-in hadn't finished. stepFade leaves a closing list at 0 alone, so
  // one closed before its first fade frame would otherwise never reach the final step.
  svoa = 1;
  on_enable_main_menu();
  setButtonsEnabled(false);
  if (now) hideServersFinalStep();
}

// svoa must go back to exactly 0, because stepFade makes the layer visible only when a fade-in
// starts from 0.
void ServerListScreen::hideServersFinalStep() {
  svoa = 0;
  links_.servers_layer.visible = false;
  hiding_servers = false;
  servers_shown = false;
  killServerButtons();
}

void ServerListScreen::killServerButtons() {
  // Copied: a kill may run callbacks that look at the list.
  const std::vector<std::shared_ptr<Button>> old = std::move(svabtns);
  svabtns.clear();
  // Emptied before the kills as well, so a callback finds both lists empty rather than out of
  // step.
  svabtn_entries.clear();
  for (const auto& b : old) b->kill();
  if (svabh_ii) svabh_ii->removeFromParent();
  svabh_ii.reset();
}

void ServerListScreen::chooseServer(const net::ServerPtr& entry) {
  if (!entry) return;
  csid = entry->sid;
  links_.servers.force(entry);
}

// Placed by the top left corner: with mww 800 and mww2 400 it starts at -432 and is 864 wide,
// ending at 432.
void ServerListScreen::placeBackdrop() {
  if (!svbg_ii) return;
  const core::Layout& screen = links_.screen;
  svbg_ii->x = -screen.mww2 - kBackdropMargin;
  svbg_ii->y = -screen.mhh2 - kBackdropMargin;
  svbg_ii->setWidth(screen.mww + 2 * kBackdropMargin);
  svbg_ii->setHeight(screen.mhh + 2 * kBackdropMargin);
}

// A closing list keeps its old, disabled grid; a rebuild would put buttons that aren't disabled
// into the fading panel.
void ServerListScreen::placeGrid() {
  if (servers_shown && !hiding_servers) regenerateServerButtons();
}

bool ServerListScreen::highlightShown() const {
  if (csid == -1 || !svabh_ii) return false;
  return std::any_of(svabtn_entries.begin(), svabtn_entries.end(),
                     [this](const net::ServerPtr& e) { return e->sid == csid; });
}

void ServerListScreen::stepFade() {
  display::Container& layer = links_.servers_layer;
  const double vfr = links_.clock.vfr;
  if (hiding_servers) {
    if (svoa == 0) return;
    svoa -= vfr / kFadeOutTicks;
    // The final step sets svoa to 0, so the square root below doesn't get a negative number. The
    // root keeps the list brighter than a straight fade would: 0.25 gives alpha 0.5.
    if (svoa <= 0) hideServersFinalStep();
    layer.alpha = std::sqrt(svoa);
    return;
  }
  if (!servers_shown) return;
  if (highlightShown()) {
    // The pulse runs between 0.3 and 1 and repeats after about 63 ticks, 2 pi * 10.
    svabhfr += vfr / kPulseTicksPerRadian;
    svabh_ii->alpha = kPulseMiddle + kPulseSwing * std::cos(svabhfr);
  }
  if (svoa < 1) {
    if (svoa == 0) {
      layer.visible = true;
      layer.alpha = 0;
    }
    svoa = std::min(1.0, svoa + vfr / kFadeInTicks);
    layer.alpha = svoa;
  }
}

}  // namespace ui
