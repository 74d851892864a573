#include "engine/render/VirtualCamera.h"

#include "engine/render/ActiveList.h"

namespace Engine
{

VirtualCamera* VirtualCamera::Live()
{
    VirtualCamera* live = nullptr;
    // The list is in activation order, so ">=" lets the latest of equal priorities win.
    for (VirtualCamera* candidate : Detail::ActiveList<VirtualCamera>::Items())
    {
        if (live == nullptr || candidate->priority >= live->priority)
        {
            live = candidate;
        }
    }
    return live;
}

void VirtualCamera::OnEnable()
{
    Detail::ActiveList<VirtualCamera>::Add(this);
}

void VirtualCamera::OnDisable()
{
    Detail::ActiveList<VirtualCamera>::Remove(this);
}

} // namespace Engine
