#pragma once

#include "engine/ecs/Buffer.h"
#include "engine/ecs/ComponentType.h"
#include "engine/ecs/Entity.h"

#include <cstddef>
#include <cstdint>
#include <new>
#include <string>
#include <type_traits>
#include <vector>

namespace Engine
{

class EntityManager;

// Records structural changes to play back later, at a point of the frame where no query iterates
// (see EntityCommandBufferSystem). Nothing changes in the world until Playback.
//
// - Create and Instantiate return a deferred entity: a placeholder that later commands of the same
//   buffer accept as a target, and that Entity fields inside recorded values may hold; playback
//   replaces it with the real entity. It never exists in the entity manager.
// - Commands play in recording order. Commands recorded through a ParallelWriter carry a sort key and
//   play in key order, stable within a key; plain commands count as key 0.
// - A command whose entity no longer exists (or whose deferred entity was not created) logs a warning
//   naming the command and the entity and is skipped; playback goes on with the next command.
class EntityCommandBuffer
{
public:
    // Records commands with a sort key each, so that jobs that record in any order still play back in
    // a fixed one (by key, then by recording order). Each command does what the plain command of the
    // same name does. Jobs run on the main thread, so one writer may be shared by every job of a system.
    class ParallelWriter
    {
    public:
        Entity Create(int sortKey) { return _buffer->RecordCreate(sortKey); }
        Entity Instantiate(int sortKey, Entity prefab) { return _buffer->RecordInstantiate(sortKey, prefab); }
        void Destroy(int sortKey, Entity entity) { _buffer->RecordDestroy(sortKey, entity); }
        template <class T>
        void Add(int sortKey, Entity entity, T value = T{})
        {
            _buffer->RecordValue(CommandKind::Add, sortKey, entity, std::move(value));
        }
        template <class T>
        void Set(int sortKey, Entity entity, T value)
        {
            static_assert(!std::is_empty_v<T>, "tags store no data; use Add<T>()");
            _buffer->RecordValue(CommandKind::Set, sortKey, entity, std::move(value));
        }
        template <class T>
        void Remove(int sortKey, Entity entity)
        {
            _buffer->RecordRemove(sortKey, entity, TypeIndexOf<T>());
        }
        template <class T>
        Buffer<T>& AddBuffer(int sortKey, Entity entity)
        {
            return *_buffer->RecordValue(CommandKind::AddBuffer, sortKey, entity, Buffer<T>());
        }
        template <class T>
        void AppendToBuffer(int sortKey, Entity entity, T element)
        {
            _buffer->RecordValue(CommandKind::AppendToBuffer, sortKey, entity, std::move(element),
                                 TypeIndexOf<Buffer<T>>());
        }
        void SetEnabled(int sortKey, Entity entity, bool enabled)
        {
            _buffer->RecordSetEnabled(sortKey, entity, enabled);
        }

    private:
        friend class EntityCommandBuffer;
        explicit ParallelWriter(EntityCommandBuffer& buffer) : _buffer(&buffer) {}
        EntityCommandBuffer* _buffer;
    };

    EntityCommandBuffer();
    // Commands never played are dropped.
    ~EntityCommandBuffer();
    EntityCommandBuffer(const EntityCommandBuffer&) = delete;
    EntityCommandBuffer& operator=(const EntityCommandBuffer&) = delete;

    // Records the creation of an empty entity; returns its deferred entity.
    Entity Create() { return RecordCreate(0); }
    // Records EntityManager::Instantiate of `prefab` (a real entity); returns the copy's deferred entity.
    Entity Instantiate(Entity prefab) { return RecordInstantiate(0, prefab); }
    // Records EntityManager::Destroy (linked groups included).
    void Destroy(Entity entity) { RecordDestroy(0, entity); }
    // Records EntityManager::Add: adds T with `value`, or replaces the value when T is there already.
    template <class T>
    void Add(Entity entity, T value = T{})
    {
        RecordValue(CommandKind::Add, 0, entity, std::move(value));
    }
    // Records EntityManager::Set; at playback an entity without T is warned about and skipped.
    template <class T>
    void Set(Entity entity, T value)
    {
        static_assert(!std::is_empty_v<T>, "tags store no data; use Add<T>()");
        RecordValue(CommandKind::Set, 0, entity, std::move(value));
    }
    // Records EntityManager::Remove; an entity without T is left as it is.
    template <class T>
    void Remove(Entity entity)
    {
        RecordRemove(0, entity, TypeIndexOf<T>());
    }
    // Records adding Buffer<T> (replacing any buffer there); fill the returned buffer now, it is moved
    // onto the entity at playback. The reference is valid until playback.
    template <class T>
    Buffer<T>& AddBuffer(Entity entity)
    {
        return *RecordValue(CommandKind::AddBuffer, 0, entity, Buffer<T>());
    }
    // Records appending `element` to the entity's Buffer<T>; at playback an entity without the buffer
    // is warned about and skipped.
    template <class T>
    void AppendToBuffer(Entity entity, T element)
    {
        RecordValue(CommandKind::AppendToBuffer, 0, entity, std::move(element), TypeIndexOf<Buffer<T>>());
    }
    // Records EntityManager::SetEnabled for this one entity (removes or adds Disabled).
    void SetEnabled(Entity entity, bool enabled) { RecordSetEnabled(0, entity, enabled); }

    // A writer whose commands carry sort keys; it records into this buffer.
    ParallelWriter AsParallelWriter() { return ParallelWriter(*this); }

    // Plays every command into `manager` (by sort key, then recording order) and empties the buffer.
    // Must not be called while a query iterates.
    void Playback(EntityManager& manager);

    bool IsEmpty() const { return _commands.empty(); }
    int32_t CommandCount() const { return int32_t(_commands.size()); }

private:
    enum class CommandKind : uint8_t
    {
        Create,
        Instantiate,
        Destroy,
        Add,
        Set,
        Remove,
        AddBuffer,
        AppendToBuffer,
        SetEnabled,
    };

    struct Command
    {
        CommandKind kind = CommandKind::Create;
        bool enabled = false;
        int32_t sortKey = 0;
        Entity entity;
        // Instantiate: the template.
        Entity prefab;
        ComponentTypeIndex type = -1;
        // The recorded value (a component, a buffer or a buffer element) and how to handle it.
        const TypeOps* payloadOps = nullptr;
        void* payload = nullptr;
    };

    // Values live in blocks that never move, so the references AddBuffer hands out stay valid.
    class Arena
    {
    public:
        Arena() = default;
        ~Arena();
        Arena(const Arena&) = delete;
        Arena& operator=(const Arena&) = delete;
        void* Allocate(size_t size, size_t alignment);
        void Release();

    private:
        struct Block
        {
            std::byte* data = nullptr;
            size_t size = 0;
            size_t used = 0;
        };
        std::vector<Block> _blocks;
    };

    class DeferredRemap;

    Entity RecordCreate(int sortKey);
    Entity RecordInstantiate(int sortKey, Entity prefab);
    void RecordDestroy(int sortKey, Entity entity);
    void RecordRemove(int sortKey, Entity entity, ComponentTypeIndex type);
    void RecordSetEnabled(int sortKey, Entity entity, bool enabled);

    template <class T>
    T* Store(T value)
    {
        void* memory = _arena.Allocate(sizeof(T), alignof(T));
        return ::new (memory) T(std::move(value));
    }

    // Records a command that carries `value` and returns the stored value (nullptr for a tag, which
    // stores nothing). `type` is the component the command acts on; for an append it is the buffer.
    template <class T>
    T* RecordValue(CommandKind kind, int sortKey, Entity entity, T value, ComponentTypeIndex type = TypeIndexOf<T>())
    {
        Command command = MakeCommand(kind, sortKey, entity);
        command.type = type;
        T* stored = nullptr;
        if constexpr (!std::is_empty_v<T>)
        {
            stored = Store(std::move(value));
            command.payloadOps = &kTypeOps<T>;
            command.payload = stored;
        }
        _commands.push_back(command);
        return stored;
    }

    Command MakeCommand(CommandKind kind, int sortKey, Entity entity);
    Entity NewDeferredEntity();
    bool IsDeferred(Entity entity) const { return entity.index < 0; }

    // Playback steps.
    void Execute(EntityManager& manager, Command& command, DeferredRemap& remap);
    bool ResolveTarget(const EntityManager& manager, const Command& command, const DeferredRemap& remap,
                       Entity& target) const;
    void Warn(const Command& command, Entity entity, const char* reason) const;
    std::string Describe(const Command& command) const;
    static const char* KindName(CommandKind kind);
    void Clear();

    int32_t _id;
    int32_t _deferredCount = 0;
    std::vector<Command> _commands;
    Arena _arena;
};

} // namespace Engine
