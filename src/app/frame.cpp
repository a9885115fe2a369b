// The frame: oef, its steps in their order.

#include "app/main.hpp"

namespace app {
namespace {

// Where the debug lines of development builds stand, logical units.
constexpr double kDebugLeft = 32;
// The first line stands at y = 112 and, at 15 units a line, the third at 142.
constexpr double kDebugTop = 112;
constexpr double kDebugLineStep = 15;
constexpr double kDebugSize = 11;

}  // namespace

// Call this only once the screens exist: mascot, keyboard, menu and others are optionals that are
// dereferenced here without a check.
void Main::oef() {
  // rootCreated sets the counter to 2: the first frame takes it to 1, the second to 0 and makes
  // the scene. After that the first test fails and the counter stays at 0.
  if (frames_until_hidden_scene > 0 && --frames_until_hidden_scene == 0) makeHiddenScene();
  host_.sound.poll();
  frame_clock.readClock();
  if (state.connected) connection.poll();
  if (screen_layout.want_resize) screen_layout.resize();
  if (debug_lines.changed) drawDebugLines();
  // Not tied to state.connected, unlike the poll above.
  connection.queue.processPackets();
  frame_clock.countFrame();
  mascot->stepLag();
  frame_clock.clampTicks(state.single_player);
  settings.flushWhenDue(frame_clock.ctm);
  if (touches.hasDelayedTouches()) touches.processDelayedTouches();
  // A paused frame still polls, handles packets, keeps the clock and flushes due settings, but
  // moves and redraws nothing and does not reach connection.flush().
  if (state.rendering_paused) return;
  music.step();
  frame_clock.applyLag({state.choosing_skin, state.want_play, state.want_close_socket});
  if (keyboard->kbv) keyboard->stepKeys();
  bubbles->stepGreeting();
  stepMenus();
  extra->step();
  fingers.stepBoostIndicator();
  fingers.stepFingers();
  stepPanelFades();
  connection.stepDriver();
  if (state.choosing_skin) skin_carousel->step();
  if (!flags_.final_build) {
    frame_trace.step(frame_clock.ctm, static_cast<int>(layers->snake_batch->quadCount()));
  }
  hooks.external_oef();
  buttons.step();
  keyboard->stepFade();
  bubbles->step();
  if (state.jcfr != 1) nickname_box->step();
  menu->stepTeamFade();
  trash->step();
  board->stepReveal(frame_clock.vfr, state.deathPending());
  const bool online = state.connected && !state.choosing_skin;
  if (online) {
    connection.stepPing();
    if (frame_clock.vfrb > 0) world.stepBorder(frame_clock.vfrb);
    if (minimap.mmgad) minimap_view->stepFades(state.jcfr);
    hud->stepTeamBars();
  }
  lifecycle.stepBlendIn();
  if (state.playing) settings_panel->stepFlip();
  lifecycle.stepAfterDeath();
  menu->stepSpinner();
  if (world.snake) {
    minimap_view->stepDot(frame_clock.ctm);
    hud->stepOwnNameFade(*world.snake);
  }
  boost_loop.step();  // After the dot and the name fade, as the frame's order has it.
  fingers.stepBoostGlow();
  // While a skin is being chosen, no steering is passed on and the snakes stand still; preys and
  // foods below still move. The offline game steps even without an own snake, whereas online
  // steering needs one.
  if (!state.choosing_skin) {
    if (state.single_player) {
      offline_game.step(fingers.steering());
    } else if (world.snake) {
      connection.sendSteering(fingers.steering());
    }
    motion.moveSnakes();
  }
  motion.movePreys();
  sound_effects.stepCombo();
  drawFoods();
  hud->stepDisplay();
  camera->stepLookAhead(frame_clock.vfr, frame_clock.vfrb);
  // Redrawn after the movement and the camera step, so the picture shows this frame's positions.
  redraw();
  frame_clock.endFrame();
  frame_clock.monitorFrame();
  // Comes last, behind sendSteering and the other steps of the frame.
  connection.flush();
}

void Main::stepMenus() {
  if (state.jcfr == 1) return;
  lines->step();
  mascot->step();
  mascot->adjustStarburst();
  learn->step();
  menu->stepAnimations();
}

void Main::stepPanelFades() {
  skin_screen->stepFade();
  settings_panel->stepFade();
  servers_screen->stepFade();
  code_pad->stepFade();
  code_pad->stepCode();
  skin_builder->step();
  accessory_picker->step();
}

void Main::drawDebugLines() {
  // Cleared before the early return, so a frame without a batch or text does not try again until
  // the lines change once more.
  debug_lines.changed = false;
  display::MeshBatch* batch = layers->debug_batch.get();
  if (batch == nullptr || !text) return;
  batch->clear();
  double y = kDebugTop;
  for (const core::DebugLines::Line& line : debug_lines.lines) {
    text->drawText(
        line.text, *batch,
        {.x = kDebugLeft, .y = y, .size = kDebugSize, .colour = line.colour, .outline = 0});
    y += kDebugLineStep;
  }
}

void Main::drawFoods() {
  // The food step draws each food as it places it, so the batches are emptied first.
  food_drawing->clear();
  motion.moveFoods();
}

void Main::redraw() {
  // Must precede the world redraw, which would otherwise use the skin centre of an earlier frame.
  if (state.choosing_skin) {
    camera->skin_centre_x = skin_screen->cameraX();
    camera->skin_centre_y = skin_screen->cameraY();
  }
  // The redraw works on a copy of the fingers' pointer values, so the copy is taken just before it
  // and handed back just after.
  render::takePointerValues(pointer, fingers, controls);
  world_renderer->redraw();
  render::handBackPointerValues(pointer, fingers);
  if (control_images) control_images->show(controls);
}

void Main::drawTargets() {
  if (mascot) mascot->drawTargets();
  // The pointer doubles as a request: it is reset after one drawing, and it stays set while there
  // is no border to draw into.
  if (border_pieces != nullptr && border) {
    renderer.drawToTexture(*border_pieces, border->border_rt, true);
    border_pieces = nullptr;
  }
}

void Main::draw() {
  // Before rootCreated there is no root to draw, and in the background nothing may be drawn.
  if (!starfield || drawing_stopped) return;
  // The render textures come first because the frame drawn next can show them.
  drawTargets();
  const display::Node* overlay = minimap_view ? minimap_view->minimap_mc.get() : nullptr;
  renderer.drawFrame(*starfield, overlay, host_.stage.framebufferWidth(),
                     host_.stage.framebufferHeight(), host_.stage.pixelScale());
}

}  // namespace app
