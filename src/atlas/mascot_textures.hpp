#pragma once

#include "atlas/texture_sheets.hpp"

namespace atlas {

/// The mascot's eleven face and body textures, all on the interface sheet.
struct MascotTextures {
  GameTextureContainer* pjc_t = nullptr;    ///< Body disc.
  GameTextureContainer* pje_t = nullptr;    ///< Eye white.
  GameTextureContainer* pjet_t = nullptr;   ///< Eye rim.
  GameTextureContainer* pjp_t = nullptr;    ///< Pupil.
  GameTextureContainer* pjr_t = nullptr;    ///< Glint.
  GameTextureContainer* pjlr_t = nullptr;   ///< Soft reflection.
  GameTextureContainer* pjm_t = nullptr;    ///< Mouth.
  GameTextureContainer* pjmo_t = nullptr;   ///< Mouth colour fill; no image shows it.
  GameTextureContainer* pjt_t = nullptr;    ///< Tongue.
  GameTextureContainer* pjmsh_t = nullptr;  ///< Mouth shadow ring; no image shows it.
  GameTextureContainer* pjl_t = nullptr;    ///< Lid.
};

/// The sizes that the mascot's textures were drawn at, which its layout is built on.
struct MascotSizes {
  double csz = 200;    ///< Body disc diameter in its texture, px.
  double esz = 88;     ///< Eye diameter, px.
  double em_sz = 88;   ///< Eye mask diameter, px.
  double psz = 63;     ///< Pupil size, px.
  double mm_sz = 66;   ///< Mouth box, px.
  double mh = 57.72;   ///< Mouth height, px: 0.78 of the 74-pixel colour box.
  double lmsz = 93.6;  ///< Lid shape size, px: the eye plus 2, times 1.04.
  double csc = 1;      ///< Face factor.
  double p1ofx = 3;    ///< Pupil 1's sideways offset, px.
  double p2ofx = -3;   ///< Pupil 2's sideways offset, px.
};

/// Registers the mascot's textures in their fixed order on the interface sheet.
MascotTextures generatePJTextures(TextureSheets& sheets);

}  // namespace atlas
