/*
 * Reads the payload field by field in wire order, so the reads cannot be reordered; the fields
 * after cst are optional, and each is read only while bytes remain.
 */
#include "net/setup_message.hpp"

#include <algorithm>

namespace net {

std::optional<SetupMessage> readSetup(zembo::ByteReader& in) {
  SetupMessage m;
  m.grd = in.u24();
  m.mscps = in.u16();
  m.sector_size = in.u16();
  in.skip(2);  // The minimap size: the minimap messages carry their own.
  m.spangdv = in.u8() / 10.0;
  m.nsp1 = in.u16() / 100.0;
  m.nsp2 = in.u16() / 100.0;
  m.nsp3 = in.u16() / 100.0;
  m.mamu = in.u16() / 1000.0;
  m.mamu2 = in.u16() / 1000.0;
  m.cst = in.u16() / 1000.0;
  if (in.remaining() > 0) m.protocol_version = in.u8();
  if (in.remaining() > 0) m.default_msl = in.u8();
  if (in.remaining() > 0) m.real_sid = in.u16();
  if (in.remaining() > 0) m.flux_grd = in.u24();
  if (in.remaining() > 0) m.game_mode = in.u8();
  if (in.remaining() > 0) m.team = in.u8();
  if (in.remaining() > 0) {
    const auto bitmap = in.bytes(28);
    if (in.ok()) {
      m.types.emplace();
      std::copy(bitmap.begin(), bitmap.end(), m.types->begin());
    }
  }
  // An absent default_msl passes, since an empty optional never equals 0.0; only one sent as zero
  // is refused.
  if (!in.ok() || m.grd == 0 || m.mscps == 0 || m.sector_size == 0 || m.spangdv == 0 ||
      m.default_msl == 0.0 || m.cst >= 1) {
    return {};
  }
  return m;
}

}  // namespace net
