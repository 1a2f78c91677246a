#pragma once

namespace tf {

class SpriteCatalog;

// The falling-block skins, drawn by code: per skin a base square and the cells of piece ids 1-7
// under "Block/<skin>/", and a shop picture per skin under "BlockShopBg/".
void RegisterFallingArt(SpriteCatalog& catalog);

}  // namespace tf
