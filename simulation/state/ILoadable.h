#pragma once

// Something that restores its value from the save record.
class ILoadable
{
public:
    virtual ~ILoadable() = default;
    virtual void Load() = 0;
};
