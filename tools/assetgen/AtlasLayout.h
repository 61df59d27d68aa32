#pragma once

#include "UvRect.h"

// Where each part of a model finds its colours in its texture. A model's parts
// share one texture as an atlas; the model generators and the texture painters
// both read these regions, so they cannot disagree.
//
// The level-2 sphere is drawn with the tree texture and with the flower
// texture, so both atlases keep their `foliage` and `stalk` regions in the
// same place: leaves and bark on a tree, blossom and stem on a flower.
namespace atlas {

inline constexpr UvRect foliage{0.0, 0.0, 0.5, 0.5};
inline constexpr UvRect stalk{0.5, 0.0, 1.0, 0.5};

namespace tree {
inline constexpr UvRect canopyA{0.0, 0.5, 0.5, 1.0};
inline constexpr UvRect canopyB{0.5, 0.5, 1.0, 1.0};
} // namespace tree

namespace flower {
inline constexpr UvRect petal{0.0, 0.5, 0.5, 1.0};
inline constexpr UvRect centre{0.5, 0.5, 1.0, 0.75};
inline constexpr UvRect leaf{0.5, 0.75, 1.0, 1.0};
} // namespace flower

namespace bee {
inline constexpr UvRect abdomen{0.0, 0.0, 0.5, 0.5};
inline constexpr UvRect thorax{0.5, 0.0, 1.0, 0.25};
inline constexpr UvRect head{0.5, 0.25, 1.0, 0.5};
inline constexpr UvRect eye{0.0, 0.5, 0.25, 0.75};
inline constexpr UvRect limb{0.0, 0.75, 0.25, 1.0};
inline constexpr UvRect wing{0.25, 0.5, 0.75, 1.0};
inline constexpr UvRect stinger{0.75, 0.5, 1.0, 0.75};
} // namespace bee

namespace hose {
inline constexpr UvRect tube{0.0, 0.0, 0.5, 0.5};
inline constexpr UvRect reel{0.5, 0.0, 1.0, 0.5};
inline constexpr UvRect post{0.0, 0.5, 0.5, 1.0};
inline constexpr UvRect brass{0.5, 0.5, 0.75, 0.75};
inline constexpr UvRect handle{0.75, 0.5, 1.0, 0.75};
} // namespace hose

namespace fence {
inline constexpr UvRect picket{0.0, 0.0, 0.5, 1.0};
inline constexpr UvRect rail{0.5, 0.0, 1.0, 0.5};
inline constexpr UvRect post{0.5, 0.5, 1.0, 1.0};
} // namespace fence

namespace powerup {
inline constexpr UvRect core{0.0, 0.0, 0.5, 1.0};
inline constexpr UvRect spike{0.5, 0.0, 1.0, 1.0};
} // namespace powerup

} // namespace atlas
