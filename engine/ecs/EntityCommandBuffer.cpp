/*
 * Records entity changes as a list of commands, with their values in an arena, and applies them to
 * an EntityManager in one pass. Commands that make an entity hand out a placeholder with a
 * negative index and this buffer's id as its version. Playback orders the commands by key, and
 * Execute swaps placeholders for the entities made so far in the pass before it applies each
 * command. Clear then destroys the recorded values and frees their memory, which ends the
 * references AddBuffer returned.
 */
#include "engine/ecs/EntityCommandBuffer.h"

#include "engine/core/Log.h"
#include "engine/ecs/EntityManager.h"

#include <algorithm>
#include <atomic>
#include <cassert>
#include <numeric>

namespace Engine
{

namespace
{

constexpr size_t kBlockSize = 16 * 1024;
constexpr size_t kBlockAlignment = 64;

// Ids tell one buffer's deferred entities from another's; they are never 0.
int32_t NextBufferId()
{
    static std::atomic<int32_t> next{0};
    int32_t id = ++next;
    // Past the largest int32_t the atomic counter wraps to negative numbers; restarting from 0
    // keeps ids positive.
    while (id <= 0)
    {
        next = 0;
        id = ++next;
    }
    return id;
}

} // namespace

// Replaces this buffer's deferred entities with the entities their commands created.
class EntityCommandBuffer::DeferredRemap final : public EntityRemap
{
public:
    DeferredRemap(int32_t bufferId, int32_t count)
        : _bufferId(bufferId), _created(size_t(count)), _failed(size_t(count))
    {
    }

    Entity Map(Entity entity) const override
    {
        // Only a negative index with this buffer's id is translated; real entities and other
        // buffers' placeholders pass through unchanged.
        if (entity.index >= 0 || entity.version != _bufferId)
        {
            return entity;
        }
        const Entity created = _created[Slot(entity)];
        // Null here means the creating command failed or has not played yet.
        if (created == Entity::Null)
        {
            ++_unresolved;
        }
        return created;
    }

    // Index -1 uses slot 0, -2 uses slot 1, matching the numbering of NewDeferredEntity.
    static size_t Slot(Entity deferred) { return size_t(-deferred.index - 1); }
    bool IsOwn(Entity deferred) const { return deferred.version == _bufferId && Slot(deferred) < _created.size(); }
    Entity Created(Entity deferred) const { return _created[Slot(deferred)]; }
    bool Failed(Entity deferred) const { return _failed[Slot(deferred)]; }
    void SetCreated(Entity deferred, Entity created) { _created[Slot(deferred)] = created; }
    void SetFailed(Entity deferred) { _failed[Slot(deferred)] = true; }
    // Entity fields mapped to nothing since the last call.
    int TakeUnresolved()
    {
        const int unresolved = _unresolved;
        _unresolved = 0;
        return unresolved;
    }

private:
    int32_t _bufferId;
    std::vector<Entity> _created;
    std::vector<bool> _failed;
    // Mutable because Map is const but has to count its misses.
    mutable int _unresolved = 0;
};

// ---- Arena ----

EntityCommandBuffer::Arena::~Arena()
{
    Release();
}

void* EntityCommandBuffer::Arena::Allocate(size_t size, size_t alignment)
{
    assert(alignment <= kBlockAlignment && "EntityCommandBuffer: over-aligned component");
    if (!_blocks.empty())
    {
        Block& block = _blocks.back();
        // Rounds up to the alignment: with 13 bytes used and an alignment of 8, the value starts
        // at 16. Aligning the offset is enough because each block itself starts on a 64-byte
        // boundary, which the assert makes the upper limit.
        const size_t offset = (block.used + alignment - 1) / alignment * alignment;
        if (offset + size <= block.size)
        {
            block.used = offset + size;
            return block.data + offset;
        }
    }
    // A value larger than kBlockSize gets a block of exactly its own size. Only the last block is
    // ever tried, so space left in earlier ones stays unused.
    const size_t blockSize = std::max(kBlockSize, size);
    auto* data = static_cast<std::byte*>(::operator new(blockSize, std::align_val_t(kBlockAlignment)));
    _blocks.push_back({data, blockSize, size});
    return data;
}

void EntityCommandBuffer::Arena::Release()
{
    // Frees memory only; non-trivial values must have been destroyed before, as Clear does.
    for (const Block& block : _blocks)
    {
        ::operator delete(block.data, std::align_val_t(kBlockAlignment));
    }
    _blocks.clear();
}

// ---- Recording ----

EntityCommandBuffer::EntityCommandBuffer() : _id(NextBufferId()) {}

EntityCommandBuffer::~EntityCommandBuffer()
{
    // The arena's own destructor would free the memory without destroying the values of unplayed
    // commands.
    Clear();
}

EntityCommandBuffer::Command EntityCommandBuffer::MakeCommand(CommandKind kind, int sortKey, Entity entity)
{
    Command command;
    command.kind = kind;
    command.sortKey = sortKey;
    command.entity = entity;
    return command;
}

Entity EntityCommandBuffer::NewDeferredEntity()
{
    // Incrementing first makes the first index -1, so no placeholder gets index 0, which would
    // count as a real entity.
    return {-(++_deferredCount), _id};
}

Entity EntityCommandBuffer::RecordCreate(int sortKey)
{
    Command command = MakeCommand(CommandKind::Create, sortKey, NewDeferredEntity());
    _commands.push_back(command);
    return command.entity;
}

Entity EntityCommandBuffer::RecordInstantiate(int sortKey, Entity prefab)
{
    Command command = MakeCommand(CommandKind::Instantiate, sortKey, NewDeferredEntity());
    command.prefab = prefab;
    _commands.push_back(command);
    return command.entity;
}

void EntityCommandBuffer::RecordDestroy(int sortKey, Entity entity)
{
    _commands.push_back(MakeCommand(CommandKind::Destroy, sortKey, entity));
}

void EntityCommandBuffer::RecordRemove(int sortKey, Entity entity, ComponentTypeIndex type)
{
    Command command = MakeCommand(CommandKind::Remove, sortKey, entity);
    command.type = type;
    _commands.push_back(command);
}

void EntityCommandBuffer::RecordSetEnabled(int sortKey, Entity entity, bool enabled)
{
    Command command = MakeCommand(CommandKind::SetEnabled, sortKey, entity);
    command.enabled = enabled;
    _commands.push_back(command);
}

// ---- Playback ----

void EntityCommandBuffer::Playback(EntityManager& manager)
{
    assert(!manager.IsIterating() && "EntityCommandBuffer::Playback while a query iterates");
    std::vector<int32_t> order(_commands.size());
    // Sorts indices instead of the commands themselves; keys 2, 0, 2, 1 give the order 1, 3, 0, 2.
    std::iota(order.begin(), order.end(), 0);
    const auto byKey = [&](int32_t a, int32_t b)
    { return _commands[size_t(a)].sortKey < _commands[size_t(b)].sortKey; };
    // Plain commands all have key 0 and are already in order, so they skip the sort. The sort has
    // to be stable to keep recording order within a key.
    if (!std::is_sorted(order.begin(), order.end(), byKey))
    {
        std::stable_sort(order.begin(), order.end(), byKey);
    }
    // Sized by the number of placeholders handed out, so each has a slot even if its command plays
    // late or fails.
    DeferredRemap remap(_id, _deferredCount);
    for (int32_t index : order)
    {
        Execute(manager, _commands[size_t(index)], remap);
    }
    Clear();
}

void EntityCommandBuffer::Execute(EntityManager& manager, Command& command, DeferredRemap& remap)
{
    // 1. Commands that make entities.
    if (command.kind == CommandKind::Create)
    {
        remap.SetCreated(command.entity, manager.Create());
        return;
    }
    if (command.kind == CommandKind::Instantiate)
    {
        // The template may itself be a placeholder, provided its creating command has played
        // earlier in this pass.
        const Entity prefab = remap.Map(command.prefab);
        if (!manager.Exists(prefab))
        {
            Warn(command, command.prefab, "skipped, the template does not exist (so are later commands on the copy)");
            // Marking the failure lets ResolveTarget drop later commands on this copy without a
            // warning for each.
            remap.SetFailed(command.entity);
            return;
        }
        remap.SetCreated(command.entity, manager.Instantiate(prefab));
        return;
    }

    // 2. Commands on an entity: find it, then point the recorded value's Entity fields at real entities.
    Entity target;
    if (!ResolveTarget(manager, command, remap, target))
    {
        return;
    }
    // Tags carry no payload, and most plain values declare no Entity fields. This has to run
    // before the value reaches the manager, or placeholders would end up in the world.
    if (command.payload != nullptr && command.payloadOps->remapEntities != nullptr)
    {
        command.payloadOps->remapEntities(command.payload, remap);
        if (remap.TakeUnresolved() > 0)
        {
            Warn(command, command.entity,
                 "an Entity field pointed at a deferred entity that was "
                 "not created and is Entity::Null now");
        }
    }

    // 3. Apply.
    switch (command.kind)
    {
    case CommandKind::Destroy:
        manager.Destroy(target);
        break;
    case CommandKind::Add:
    // A buffer is a component like any other, so both kinds take the same path.
    case CommandKind::AddBuffer:
        manager.AddRaw(target, command.type, command.payload);
        break;
    case CommandKind::Set:
        if (!manager.SetRaw(target, command.type, command.payload))
        {
            Warn(command, target, "skipped, the entity has no such component");
        }
        break;
    case CommandKind::Remove:
        manager.RemoveRaw(target, command.type);
        break;
    case CommandKind::AppendToBuffer:
        // The command's type is the buffer while its payload is a single element, so the append
        // operation comes from the registry entry of the buffer type.
        if (void* buffer = manager.TryGetRaw(target, command.type))
        {
            ComponentRegistry::Get(command.type).appendToBuffer(buffer, command.payload);
        }
        else
        {
            Warn(command, target, "skipped, the entity has no such buffer");
        }
        break;
    case CommandKind::SetEnabled:
        manager.SetEnabled(target, command.enabled);
        break;
    // Both returned in step 1 and cannot get here.
    case CommandKind::Create:
    case CommandKind::Instantiate:
        break;
    }
}

bool EntityCommandBuffer::ResolveTarget(const EntityManager& manager, const Command& command,
                                        const DeferredRemap& remap, Entity& target) const
{
    if (!IsDeferred(command.entity))
    {
        // Checked at playback, not when recorded, because an earlier command in the same pass may
        // have destroyed the entity.
        target = command.entity;
        if (!manager.Exists(target))
        {
            Warn(command, command.entity, "skipped, the entity does not exist");
            return false;
        }
        return true;
    }
    // Has to come before Failed and Created, which index by slot without a range check.
    if (!remap.IsOwn(command.entity))
    {
        Warn(command, command.entity, "skipped, a deferred entity of another command buffer");
        return false;
    }
    if (remap.Failed(command.entity))
    {
        return false; // Its creation was warned about already.
    }
    target = remap.Created(command.entity);
    // Not failed yet still Null: for example, the entity is created with key 5 and used with key
    // 1.
    if (target == Entity::Null)
    {
        Warn(command, command.entity, "skipped, its creating command plays later (sort key)");
        return false;
    }
    // The entity was created in this pass, but a command played since then may have destroyed it.
    if (!manager.Exists(target))
    {
        Warn(command, target, "skipped, the entity does not exist");
        return false;
    }
    return true;
}

void EntityCommandBuffer::Warn(const Command& command, Entity entity, const char* reason) const
{
    // The placeholder with index -3 is logged as "deferred 3".
    const std::string who = IsDeferred(entity) ? "deferred " + std::to_string(-entity.index) : ToString(entity);
    Log::Warning(Format("EntityCommandBuffer playback: {0} on entity {1}: {2}", {Describe(command), who, reason}));
}

const char* EntityCommandBuffer::KindName(CommandKind kind)
{
    switch (kind)
    {
    case CommandKind::Create:
        return "Create";
    case CommandKind::Instantiate:
        return "Instantiate";
    case CommandKind::Destroy:
        return "Destroy";
    case CommandKind::Add:
        return "Add";
    case CommandKind::Set:
        return "Set";
    case CommandKind::Remove:
        return "Remove";
    case CommandKind::AddBuffer:
        return "AddBuffer";
    case CommandKind::AppendToBuffer:
        return "AppendToBuffer";
    case CommandKind::SetEnabled:
        return "SetEnabled";
    }
    return "?";
}

std::string EntityCommandBuffer::Describe(const Command& command) const
{
    std::string text = KindName(command.kind);
    if (command.kind == CommandKind::AppendToBuffer)
    {
        // Names the element type, since the command's type holds the buffer's.
        text += "<" + std::string(command.payloadOps->name) + ">";
    }
    else if (command.type >= 0)
    {
        // Kinds that act on no component keep the default type -1 and show their name alone.
        text += "<" + std::string(ComponentRegistry::Get(command.type).name) + ">";
    }
    return text;
}

void EntityCommandBuffer::Clear()
{
    // Runs before the arena is released, because the values live in its blocks.
    for (const Command& command : _commands)
    {
        // Played values are destroyed here too, so playback must leave each one in a destructible
        // state, even after moving from it.
        if (command.payload != nullptr && !command.payloadOps->isTrivial)
        {
            command.payloadOps->destroy(command.payload);
        }
    }
    _commands.clear();
    _arena.Release();
    _deferredCount = 0;
}

} // namespace Engine
