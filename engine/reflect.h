// SPDX-License-Identifier: MIT
#pragma once
// What the engine knows of a component class: its name, how to make one, its public
// fields (one description serves the scene loader, the template copy and the state dump),
// the operations that can be asked for by name or bound to a button, and its routines.
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/ref.h"

namespace engine {

class Component;
class Engine;
class Routine;
struct TypeInfo;

enum class FieldKind {
    Int,
    Float,
    Bool,
    Text,
    OptionalText,
    Vec2,
    Vec3,
    Color,
    ObjectRef,
    ComponentRef,
    Template,
    Material,
    Binding,
    BoolMap,
    Clip
};

struct FieldType {
    FieldKind kind = FieldKind::Int;
    bool array = false;
    const TypeInfo* refType = nullptr;  // for ComponentRef
};

struct ArrayOps {
    std::size_t (*size)(const void* vec) = nullptr;
    void (*resize)(void* vec, std::size_t n) = nullptr;
    void* (*element)(void* vec, std::size_t i) = nullptr;
};

struct FieldInfo {
    std::string name;
    FieldType type;
    std::function<void*(Component*)> address;  // a component's field
    std::function<void*(Engine&)> inGame;      // a field of the game's own values
    ArrayOps array;
};

struct MethodInfo {
    std::string name;
    ValueKind argument = ValueKind::None;
    std::function<void(Component&, const Value&)> invoke;
};

struct RoutineInfo {
    std::string name;
    std::function<Routine(Component&)> start;
};

struct TypeInfo {
    std::string name;
    std::function<std::unique_ptr<Component>()> create;
    std::vector<FieldInfo> fields;
    std::vector<FieldInfo> globals;  // the class's fields of the game's own values, in the dump
    std::vector<MethodInfo> methods;
    std::vector<RoutineInfo> routines;
    bool hasFrameStep = false;
    bool hasTriggerStep = false;
    bool hasAnimateStep = false;
    // Reference fields that the scene leaves out point at the one object below the
    // component's own that bears the field's name (a canvas and its widgets).
    bool referencesByName = false;
    // The instance slot of the class in a game, when it has one: the live component.
    std::function<Component*(Engine&)> slot;

    const FieldInfo* Field(std::string_view n) const;
    // The name of the field of `c` that lives at `address` ("PanelPausa", or
    // "TextosParaNombres[2]" for an element of an array); empty when none does.
    std::string NameOfField(Component& c, const void* address) const;
    const MethodInfo* Method(std::string_view n) const;
    const RoutineInfo* FindRoutine(std::string_view n) const;
};

template <class T>
TypeInfo& TypeOf() {
    static TypeInfo info;
    return info;
}

// ---- field type deduction ---------------------------------------------------------
template <class M>
struct FieldTraits;
template <>
struct FieldTraits<std::int32_t> {
    static constexpr FieldKind kind = FieldKind::Int;
};
template <>
struct FieldTraits<float> {
    static constexpr FieldKind kind = FieldKind::Float;
};
template <>
struct FieldTraits<bool> {
    static constexpr FieldKind kind = FieldKind::Bool;
};
template <>
struct FieldTraits<std::string> {
    static constexpr FieldKind kind = FieldKind::Text;
};
template <>
struct FieldTraits<std::optional<std::string>> {
    static constexpr FieldKind kind = FieldKind::OptionalText;
};
template <>
struct FieldTraits<Vec2> {
    static constexpr FieldKind kind = FieldKind::Vec2;
};
template <>
struct FieldTraits<Vec3> {
    static constexpr FieldKind kind = FieldKind::Vec3;
};
template <>
struct FieldTraits<Color> {
    static constexpr FieldKind kind = FieldKind::Color;
};
template <>
struct FieldTraits<Ref<Object>> {
    static constexpr FieldKind kind = FieldKind::ObjectRef;
};
template <>
struct FieldTraits<Template> {
    static constexpr FieldKind kind = FieldKind::Template;
};
template <>
struct FieldTraits<MaterialRef> {
    static constexpr FieldKind kind = FieldKind::Material;
};
template <>
struct FieldTraits<Binding> {
    static constexpr FieldKind kind = FieldKind::Binding;
};
template <>
struct FieldTraits<std::map<std::string, bool>> {
    static constexpr FieldKind kind = FieldKind::BoolMap;
};
struct Clip;
template <>
struct FieldTraits<Clip> {
    static constexpr FieldKind kind = FieldKind::Clip;
};
template <class C>
struct FieldTraits<Ref<C>> {
    static constexpr FieldKind kind = FieldKind::ComponentRef;
};

template <class M>
struct IsVector : std::false_type {};
template <class E>
struct IsVector<std::vector<E>> : std::true_type {
    using Element = E;
};

template <class M>
FieldType MakeFieldType(ArrayOps& ops) {
    FieldType t;
    using E = typename std::conditional_t<IsVector<M>::value, IsVector<M>, std::type_identity<M>>::type;
    if constexpr (IsVector<M>::value) {
        using Elem = typename IsVector<M>::Element;
        t.array = true;
        ops.size = [](const void* v) { return static_cast<const M*>(v)->size(); };
        ops.resize = [](void* v, std::size_t n) { static_cast<M*>(v)->resize(n); };
        ops.element = [](void* v, std::size_t i) -> void* { return &(*static_cast<M*>(v))[i]; };
        t.kind = FieldTraits<Elem>::kind;
        if constexpr (FieldTraits<Elem>::kind == FieldKind::ComponentRef) t.refType = &TypeOf<typename Elem::Target>();
    } else {
        t.kind = FieldTraits<M>::kind;
        if constexpr (FieldTraits<M>::kind == FieldKind::ComponentRef) t.refType = &TypeOf<typename M::Target>();
    }
    (void)sizeof(E*);
    return t;
}

template <class A>
constexpr ValueKind ArgumentKind() {
    using D = std::remove_cvref_t<A>;
    if constexpr (std::is_same_v<D, std::int32_t>)
        return ValueKind::Int;
    else if constexpr (std::is_same_v<D, float>)
        return ValueKind::Float;
    else if constexpr (std::is_same_v<D, bool>)
        return ValueKind::Bool;
    else {
        static_assert(std::is_same_v<D, std::string>, "an operation by name takes int, float, bool or text");
        return ValueKind::Text;
    }
}

// Reads an argument of the wanted kind; a whole number may stand for a float.
template <class A>
std::remove_cvref_t<A> ArgumentAs(const Value& v) {
    using D = std::remove_cvref_t<A>;
    if constexpr (std::is_same_v<D, float>) {
        if (auto* i = std::get_if<std::int32_t>(&v)) return static_cast<float>(*i);
    }
    if (auto* p = std::get_if<D>(&v)) return *p;
    return D{};
}

template <class T>
class TypeBuilder {
public:
    explicit TypeBuilder(TypeInfo& info) : info_(info) {}

    template <class M>
    TypeBuilder& field(const char* name, M T::*member) {
        FieldInfo f;
        f.name = name;
        f.type = MakeFieldType<M>(f.array);
        f.address = [member](Component* c) -> void* { return &(static_cast<T*>(c)->*member); };
        info_.fields.push_back(std::move(f));
        return *this;
    }
    // A field of a member value, shown under its own name as if it were the class's own.
    template <class S, class M>
    TypeBuilder& field(const char* name, S T::*value, M S::*member) {
        FieldInfo f;
        f.name = name;
        f.type = MakeFieldType<M>(f.array);
        f.address = [value, member](Component* c) -> void* { return &((static_cast<T*>(c)->*value).*member); };
        info_.fields.push_back(std::move(f));
        return *this;
    }
    // One element of an array member shown under its own name (the 19 ownership flags).
    template <class M, std::size_t N>
    TypeBuilder& element(const std::string& name, std::array<M, N> T::*member, std::size_t i) {
        FieldInfo f;
        f.name = name;
        f.type = MakeFieldType<M>(f.array);
        f.address = [member, i](Component* c) -> void* { return &(static_cast<T*>(c)->*member)[i]; };
        info_.fields.push_back(std::move(f));
        return *this;
    }
    // A field of the class's part of the game's own values (a struct J kept by
    // Engine::Estado<J>), shown under its name in the dump's profile.
    template <class J, class M>
    TypeBuilder& global(const std::string& name, M J::*member) {
        FieldInfo f;
        f.name = name;
        f.type = MakeFieldType<M>(f.array);
        f.inGame = [member](auto& game) -> void* { return &(game.template Estado<J>().*member); };
        info_.globals.push_back(std::move(f));
        return *this;
    }
    // One element of an array there, under its own name.
    template <class J, class M, std::size_t N>
    TypeBuilder& global(const std::string& name, std::array<M, N> J::*member, std::size_t i) {
        FieldInfo f;
        f.name = name;
        f.type = MakeFieldType<M>(f.array);
        f.inGame = [member, i](auto& game) -> void* { return &(game.template Estado<J>().*member)[i]; };
        info_.globals.push_back(std::move(f));
        return *this;
    }
    TypeBuilder& method(const char* name, void (T::*op)()) {
        info_.methods.push_back(
            {name, ValueKind::None, [op](Component& c, const Value&) { (static_cast<T&>(c).*op)(); }});
        return *this;
    }
    template <class A>
    TypeBuilder& method(const char* name, void (T::*op)(A)) {
        info_.methods.push_back({name, ArgumentKind<A>(),
                                 [op](Component& c, const Value& v) { (static_cast<T&>(c).*op)(ArgumentAs<A>(v)); }});
        return *this;
    }
    TypeBuilder& routine(const char* name, Routine (T::*r)());
    TypeBuilder& referencesByName() {
        info_.referencesByName = true;
        return *this;
    }
    // The class's instance slot among the game's own values (a member of a struct J kept
    // by Engine::Estado<J>), so that the driver can reach the live component.
    template <class J, class S>
    TypeBuilder& slot(S J::*s) {
        info_.slot = [s](auto& game) -> Component* { return (game.template Estado<J>().*s).get(); };
        return *this;
    }

private:
    TypeInfo& info_;
};

class Registry {
public:
    template <class T>
    static TypeInfo& Register(const char* name) {
        TypeInfo& info = TypeOf<T>();
        if (!info.name.empty()) return info;  // already known
        info.name = name;
        info.create = [] { return std::unique_ptr<Component>(std::make_unique<T>()); };
        info.hasFrameStep = !std::is_same_v<decltype(&T::OnFrame), void (Component::*)()>;
        info.hasTriggerStep = !std::is_same_v<decltype(&T::OnTrigger), void (Component::*)(class BoxCollider&)>;
        info.hasAnimateStep = !std::is_same_v<decltype(&T::OnAnimate), void (Component::*)()>;
        TypeBuilder<T> builder(info);
        T::Describe(builder);
        Types()[info.name] = &info;
        return info;
    }
    static const TypeInfo* Find(std::string_view name);
    static const std::map<std::string, TypeInfo*, std::less<>>& All() { return Types(); }
    // Runs `registrar` (a list of Register calls) once a process: games starting at once
    // on several threads each ask, the first runs it and the others wait for it.
    static void RegisterOnce(void (*registrar)());

private:
    static std::map<std::string, TypeInfo*, std::less<>>& Types();
};

}  // namespace engine
