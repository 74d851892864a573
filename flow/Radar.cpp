#include "flow/Radar.h"

#include "engine/scene/GameObject.h"
#include "simulation/state/SaveFile.h"

void Radar::Awake()
{
    if (!SaveFile::instance().radar)
    {
        gameObject().SetActive(false);
    }
}
