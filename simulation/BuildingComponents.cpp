#include "simulation/BuildingComponents.h"

#include <cmath>

namespace Buildings
{

int DamageThreshold(float maxDamagedPercent, int32_t startHealth)
{
    const float threshold = maxDamagedPercent * static_cast<float>(startHealth);
    // The default floating-point environment rounds to nearest, ties to even; nearbyint uses it.
    return static_cast<int>(std::nearbyint(threshold));
}

} // namespace Buildings
