// Custom-skin bytes, as a server's snake description or the store carries them, through the
// reader and setSkin. The first byte chooses the build, the allowed colours and the preset skin
// number; the rest are the skin's bytes, read as today's form and as the older stored form.
#include <cstddef>
#include <cstdint>
#include <span>

#include "gaim/records.hpp"
#include "skins/custom_skin.hpp"
#include "skins/wardrobe.hpp"
#include "zembo/random.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::uint8_t choice = data[0];
  const std::span<const std::uint8_t> bytes(data + 1, size - 1);

  zembo::Random random(choice);
  skins::Wardrobe wardrobe(random, (choice & 1) != 0);
  wardrobe.alcsc.builder_open = (choice & 2) != 0;
  (void)skins::readCustomSkin(bytes, wardrobe.alcsc.inForce(), wardrobe.ssds_dp);

  gaim::Snake snake;
  snake.xx = 1000;
  snake.yy = 1000;
  wardrobe.setSkin(snake, choice, bytes);
  // A snake dressed again gives its entries back to the pool and takes new ones.
  const auto converted = skins::convertOldCustomSkin(bytes);
  wardrobe.setSkin(snake, choice ^ 0x55, converted);
  wardrobe.setSkin(snake, choice, {});
  return 0;
}
