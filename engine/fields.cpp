// SPDX-License-Identifier: MIT
#include "engine/fields.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>

#include <nlohmann/json.hpp>

#include "engine/object.h"
#include "engine/ui.h"

namespace engine {

namespace {

// Moves the values of component fields between storage, JSON and other components, with each field
// seen as an untyped address plus a FieldKind that says what lies there. ReadField, WriteField,
// CopyField and RemapField take a whole field, unfold it when it is an array, and pass each
// element to the per-kind switch behind them. A kind must match the real storage, since the casts
// check nothing. Copying an object takes two passes: CopyField copies handles as they are, then
// RemapField turns those that still lead into the source towards the copy. Readers return false
// and explain themselves through `error`, and may leave the destination partly written.
bool IsHandleKind(FieldKind k) {
    return k == FieldKind::ObjectRef || k == FieldKind::ComponentRef || k == FieldKind::Template;
}

// A Ref<T> and a Template hold nothing but a handle, so their storage is a Handle.
Handle& HandleAt(void* p) {
    // This cast holds just as long as a Ref or Template has its Handle at offset zero and nothing
    // else that a copy would have to carry along.
    return *static_cast<Handle*>(p);
}

// Assigns through the real type, so texts and maps are copied in depth and `to` must already be a
// constructed value of that kind. A new FieldKind needs a case here, otherwise its fields are
// silently not copied.
void CopyValue(FieldKind kind, void* to, const void* from) {
    switch (kind) {
    case FieldKind::Int: *static_cast<std::int32_t*>(to) = *static_cast<const std::int32_t*>(from); break;
    case FieldKind::Float: *static_cast<float*>(to) = *static_cast<const float*>(from); break;
    case FieldKind::Bool: *static_cast<bool*>(to) = *static_cast<const bool*>(from); break;
    case FieldKind::Text: *static_cast<std::string*>(to) = *static_cast<const std::string*>(from); break;
    case FieldKind::OptionalText:
        *static_cast<std::optional<std::string>*>(to) = *static_cast<const std::optional<std::string>*>(from);
        break;
    case FieldKind::Vec2: *static_cast<Vec2*>(to) = *static_cast<const Vec2*>(from); break;
    case FieldKind::Vec3: *static_cast<Vec3*>(to) = *static_cast<const Vec3*>(from); break;
    case FieldKind::Color: *static_cast<Color*>(to) = *static_cast<const Color*>(from); break;
    // Handles are copied bit for bit in meaning: the copy still refers to the source's target
    // until RemapValue has run over it.
    case FieldKind::ObjectRef:
    case FieldKind::ComponentRef:
    case FieldKind::Template: *static_cast<Handle*>(to) = *static_cast<const Handle*>(from); break;
    case FieldKind::Material: *static_cast<MaterialRef*>(to) = *static_cast<const MaterialRef*>(from); break;
    case FieldKind::Binding: *static_cast<Binding*>(to) = *static_cast<const Binding*>(from); break;
    case FieldKind::BoolMap:
        *static_cast<std::map<std::string, bool>*>(to) = *static_cast<const std::map<std::string, bool>*>(from);
        break;
    case FieldKind::Clip: *static_cast<Clip*>(to) = *static_cast<const Clip*>(from); break;
    }
}

// Points a handle that leads into the model at the matching part of the copy.
void RemapHandle(FieldKind kind, Handle& h, const std::vector<std::pair<const Object*, Object*>>& map) {
    // An empty handle stays empty, and one whose target is not in the map stays as it is, so
    // references out of the model are shared by the model and its copy.
    if (!h) return;
    if (kind == FieldKind::ComponentRef) {
        auto* target = static_cast<Component*>(HandleTable::Get(h, HandleKind::Component));
        if (!target) return;
        // Components have no pairs of their own in the map, so the owner's pair is found first and
        // then the component's position is used: the one at index 2 of the source becomes the one
        // at index 2 of the copy. This needs both component lists to be in the same order. The
        // size check leaves the handle alone if the copy has fewer.
        for (auto& [from, to] : map) {
            if (from != &target->object()) continue;
            const auto& comps = from->components();
            for (std::size_t i = 0; i < comps.size() && i < to->components().size(); ++i)
                if (comps[i].get() == target) h = to->components()[i]->handle();
            return;
        }
        return;
    }
    // Template handles take this way too, since they also lead to an Object.
    auto* target = static_cast<Object*>(HandleTable::Get(h, HandleKind::Object));
    for (auto& [from, to] : map)
        if (from == target) {
            h = to->handle();
            return;
        }
}

void RemapValue(FieldKind kind, void* p, const std::vector<std::pair<const Object*, Object*>>& map) {
    if (IsHandleKind(kind)) RemapHandle(kind, HandleAt(p), map);
    // A binding is not a handle itself but carries one in `target`, which is remapped as an object
    // reference; its component and operation are texts and need no change.
    if (kind == FieldKind::Binding) RemapHandle(FieldKind::ObjectRef, HandleAt(&static_cast<Binding*>(p)->target), map);
}

bool ReadNumber(const nlohmann::json& v, float& out) {
    return ReadFloat(v, out);
}

// Demands exactly n numbers. Values are written as they are read, so [1, "a"] leaves the first
// float changed although the result is false.
bool ReadFloats(const nlohmann::json& v, float* out, std::size_t n) {
    if (!v.is_array() || v.size() != n) return false;
    for (std::size_t i = 0; i < n; ++i)
        if (!ReadNumber(v[i], out[i])) return false;
    return true;
}

// The wording for the "expected ..., got ..." messages; it has to stay in step with what ReadValue
// accepts for the same kind.
const char* Expected(FieldKind kind) {
    switch (kind) {
    case FieldKind::Int: return "a whole number";
    case FieldKind::Float: return "a number";
    case FieldKind::Bool: return "true or false";
    case FieldKind::Text: return "a text";
    case FieldKind::OptionalText: return "a text or null";
    case FieldKind::Vec2: return "[x, y]";
    case FieldKind::Vec3: return "[x, y, z]";
    case FieldKind::Color: return "[r, g, b] or [r, g, b, a]";
    case FieldKind::ObjectRef:
    case FieldKind::ComponentRef: return "a reference \"@path/to/object\" or null";
    case FieldKind::Template: return "\"template:Name\", a reference \"@path\" or null";
    case FieldKind::Material: return "a material name or null";
    case FieldKind::Binding: return "{\"target\": \"@path\", \"component\", \"operation\", \"argument\"}";
    case FieldKind::BoolMap: return "an object of booleans";
    case FieldKind::Clip:
        return "{\"on\", \"property\", \"rest\", \"from\", \"to\", \"duration\", \"easing\": \"linear\" or \"smooth\", "
               "\"play\": \"once\", \"loop\" or \"pulse\"}";
    }
    return "?";
}

// The JSON type picks the kind of the argument: 3 becomes an Int, 3.0 a Float. A whole number
// beyond 32 bits, such as 3000000000, is refused rather than rounded into a float, which is why
// the float branch excludes integers.
bool ReadArgument(const nlohmann::json& v, Value& out) {
    if (v.is_null())
        out = std::monostate{};
    else if (v.is_boolean())
        out = v.get<bool>();
    else if (std::int32_t i = 0; ReadInt32(v, i))
        out = i;
    else if (float f = 0; !v.is_number_integer() && ReadFloat(v, f))
        out = f;
    else if (v.is_string())
        out = v.get<std::string>();
    else
        return false;
    return true;
}

// These tables serve both directions, ReadClip by name and WriteValue by value, so a new easing
// added here can be read and written at once. Expected lists the names separately.
constexpr std::pair<const char*, Clip::Easing> kEasings[] = {{"linear", Clip::Easing::Linear},
                                                             {"smooth", Clip::Easing::Smooth}};
constexpr std::pair<const char*, Clip::Play> kPlays[] = {
    {"once", Clip::Play::Once}, {"loop", Clip::Play::Loop}, {"pulse", Clip::Play::Pulse}};

// Linear search for the first name of a value; "?" stands for a value the table lacks, and
// ReadClip would not take that back.
template <class E, std::size_t N>
const char* NameOf(const std::pair<const char*, E> (&names)[N], E value) {
    for (const auto& [name, v] : names)
        if (v == value) return name;
    return "?";
}

// Returns false with `error` left untouched when the shape as a whole is wrong, and with a text
// when one detail is. ReadValue relies on this difference to choose its message.
bool ReadClip(const nlohmann::json& v, Clip& c, std::string& error) {
    if (!v.is_object()) return false;
    for (const auto& entry : v.items()) {
        const std::string& key = entry.key();
        static constexpr const char* kKeys[] = {"on", "property", "rest", "from", "to", "duration", "easing", "play"};
        // Unknown keys are refused so that a misspelt one, such as "durations", is reported
        // instead of quietly leaving the default in place.
        if (std::none_of(std::begin(kKeys), std::end(kKeys), [&](const char* k) { return key == k; })) {
            error = "unknown key '" + key + "' in a clip";
            return false;
        }
    }
    // The `contains` tests must come first: on a const json, operator[] may not be used with a key
    // that is absent.
    if (!v.contains("on") || !v["on"].is_string() || !v.contains("property") || !v["property"].is_string())
        return false;
    // Starts from the defaults, so a key left out takes Clip's own default and not what the field
    // held before.
    c = Clip{};
    c.on = v["on"].get<std::string>();
    c.property = v["property"].get<std::string>();
    for (auto [key, out] : {std::pair{"from", &c.from}, std::pair{"to", &c.to}, std::pair{"duration", &c.duration}})
        if (v.contains(key) && !ReadNumber(v[key], *out)) return false;
    // Has to stand between reading "from" and reading "rest": with "from" 0.2 and no "rest", the
    // clip rests at 0.2, while a given "rest" overwrites it.
    c.rest = c.from;  // unless told otherwise, it waits where it starts
    if (v.contains("rest") && !ReadNumber(v["rest"], c.rest)) return false;
    // Zero is allowed; only values below it are refused.
    if (c.duration < 0) {
        error = "a clip's duration cannot be negative";
        return false;
    }
    // An absent key is a success and keeps the default. A value of another JSON type equals none
    // of the names, so 3 ends in the same message as an unknown word.
    auto pick = [&](const char* key, const auto& names, auto& out) {
        if (!v.contains(key)) return true;
        for (const auto& [name, value] : names)
            if (v[key] == name) {
                out = value;
                return true;
            }
        error = std::string("a clip's ") + key + " cannot be " + v[key].dump();
        return false;
    };
    return pick("easing", kEasings, c.easing) && pick("play", kPlays, c.play);
}

// Reads one value, never an array field as a whole; ReadField calls it per element. `p` must point
// at a constructed value of type.kind.
bool ReadValue(const nlohmann::json& v, const FieldType& type, void* p, const RefResolver& refs, std::string& error) {
    auto wrong = [&] {
        error = std::string("expected ") + Expected(type.kind) + ", got " + v.dump();
        return false;
    };
    switch (type.kind) {
    case FieldKind::Int:
        // Two separate tests give two messages: 1.5 and also 3.0 are not whole numbers to the JSON
        // library, while 3000000000 is one but does not fit.
        if (!v.is_number_integer()) return wrong();
        if (!ReadInt32(v, *static_cast<std::int32_t*>(p))) {
            error = v.dump() + " is out of the range of a whole number (-2147483648 to 2147483647)";
            return false;
        }
        return true;
    case FieldKind::Float:
        if (!v.is_number()) return wrong();
        if (!ReadFloat(v, *static_cast<float*>(p))) {
            error = v.dump() + " is out of the range of a number (at most 3.4e38 either way)";
            return false;
        }
        return true;
    case FieldKind::Bool:
        if (!v.is_boolean()) return wrong();
        *static_cast<bool*>(p) = v.get<bool>();
        return true;
    case FieldKind::Text:
        if (!v.is_string()) return wrong();
        *static_cast<std::string*>(p) = v.get<std::string>();
        return true;
    // Null and "" stay distinct here: null empties the optional, "" stores an empty text.
    case FieldKind::OptionalText: {
        auto& t = *static_cast<std::optional<std::string>*>(p);
        if (v.is_null())
            t.reset();
        else if (v.is_string())
            t = v.get<std::string>();
        else
            return wrong();
        return true;
    }
    case FieldKind::Vec2:
        // Writes through the address of x as if it were an array, so the members must remain
        // adjacent floats in the order x, y; the Vec3 case below needs the same of x, y, z.
        if (!ReadFloats(v, &static_cast<Vec2*>(p)->x, 2)) return wrong();
        return true;
    case FieldKind::Vec3:
        if (!ReadFloats(v, &static_cast<Vec3*>(p)->x, 3)) return wrong();
        return true;
    case FieldKind::Color: {
        auto* c = static_cast<Color*>(p);
        // Alpha starts at 1, so [0.5, 0, 0] gives an opaque colour. Reading into a local array
        // leaves the field untouched when an element is bad.
        float rgba[4] = {1, 1, 1, 1};
        if (!v.is_array() || (v.size() != 3 && v.size() != 4) || !ReadFloats(v, rgba, v.size())) return wrong();
        *c = {rgba[0], rgba[1], rgba[2], rgba[3]};
        return true;
    }
    case FieldKind::ObjectRef:
    case FieldKind::ComponentRef: {
        Handle& h = HandleAt(p);
        if (v.is_null()) {
            h = {};
            return true;
        }
        // rfind with position 0 is a test for a leading '@'. The sign is cut off before the
        // resolver sees the path.
        if (!v.is_string() || v.get<std::string>().rfind('@', 0) != 0) return wrong();
        Object* o = refs.object(v.get<std::string>().substr(1), error);
        // PointAt decides by the field's type whether the handle is the object's own or that of a
        // component on it.
        return o && PointAt(type, p, *o, error);
    }
    case FieldKind::Template: {
        Handle& h = HandleAt(p);
        if (v.is_null()) {
            h = {};
            return true;
        }
        if (!v.is_string()) return wrong();
        // The resolver gets the text whole, prefix included, because it may be either
        // "template:Name" or "@path".
        const Template t = refs.model(v.get<std::string>(), error);
        if (!t) return false;
        h = t.root.handle();
        return true;
    }
    case FieldKind::Material: {
        auto& m = *static_cast<MaterialRef*>(p);
        if (v.is_null()) {
            m = nullptr;
            return true;
        }
        if (!v.is_string()) return wrong();
        // The field is assigned before the result is judged, so a failed lookup leaves it null.
        m = refs.material(v.get<std::string>(), error);
        return m != nullptr;
    }
    case FieldKind::Binding: {
        auto& b = *static_cast<Binding*>(p);
        if (!v.is_object()) return wrong();
        // Checked before anything is stored, so an unknown key leaves the binding as it was.
        for (auto& [key, item] : v.items()) {
            if (key != "target" && key != "component" && key != "operation" && key != "argument") {
                error = "unknown key '" + key + "' in a binding";
                return false;
            }
        }
        if (!v.contains("operation") || !v["operation"].is_string() || !v.contains("component") ||
            !v["component"].is_string())
            return wrong();
        b.component = v["component"].get<std::string>();
        b.operation = v["operation"].get<std::string>();
        // "argument" and "target" are optional; when one is absent, the binding keeps what it
        // already held there.
        if (v.contains("argument") && !ReadArgument(v["argument"], b.argument)) {
            error = "a binding's argument must be a number, a boolean or a text";
            return false;
        }
        if (v.contains("target")) {
            // Goes back through the object reference case, so a target takes the same "@path" or
            // null. No refType is needed, as PointAt returns before using it for an ObjectRef.
            FieldType t{FieldKind::ObjectRef, false, nullptr};
            if (!ReadValue(v["target"], t, &b.target, refs, error)) return false;
        }
        return true;
    }
    case FieldKind::BoolMap: {
        if (!v.is_object()) return wrong();
        auto& m = *static_cast<std::map<std::string, bool>*>(p);
        // The map is replaced, not merged. A value that is no boolean stops the reading with the
        // entries before it already stored.
        m.clear();
        for (auto& [key, item] : v.items()) {
            if (!item.is_boolean()) return wrong();
            m[key] = item.get<bool>();
        }
        return true;
    }
    case FieldKind::Clip: {
        std::string why;
        if (ReadClip(v, *static_cast<Clip*>(p), why)) return true;
        // An empty `why` means the clip's general shape is wrong, so the message shows the
        // expected form; otherwise the precise reason is passed on.
        if (why.empty()) return wrong();
        error = why;
        return false;
    }
    }
    return wrong();
}

// Writes the bare name, without '@' or path; for a component reference it is the name of the
// object that carries it. A handle that leads to nothing becomes null.
void WriteHandleName(JsonWriter& out, FieldKind kind, Handle h) {
    if (kind == FieldKind::ComponentRef) {
        auto* c = static_cast<Component*>(HandleTable::Get(h, HandleKind::Component));
        if (c)
            out.String(c->object().name());
        else
            out.Null();
        return;
    }
    auto* o = static_cast<Object*>(HandleTable::Get(h, HandleKind::Object));
    if (o)
        out.String(o->name());
    else
        out.Null();
}

void WriteArgument(JsonWriter& out, const Value& v) {
    // KindOf and the std::get of each case must agree, since std::get throws when the variant
    // holds another type.
    switch (KindOf(v)) {
    case ValueKind::None: out.Null(); break;
    case ValueKind::Int: out.Int(std::get<std::int32_t>(v)); break;
    case ValueKind::Float: out.Float(std::get<float>(v)); break;
    case ValueKind::Bool: out.Bool(std::get<bool>(v)); break;
    case ValueKind::Text: out.String(std::get<std::string>(v)); break;
    }
}

// Counterpart of ReadValue with the same mapping from kind to storage type; a change of either
// side's JSON form usually concerns the other. `p` is only read from.
void WriteValue(JsonWriter& out, FieldKind kind, void* p) {
    switch (kind) {
    case FieldKind::Int: out.Int(*static_cast<std::int32_t*>(p)); break;
    case FieldKind::Float: out.Float(*static_cast<float*>(p)); break;
    case FieldKind::Bool: out.Bool(*static_cast<bool*>(p)); break;
    case FieldKind::Text: out.String(*static_cast<std::string*>(p)); break;
    case FieldKind::OptionalText: {
        auto& t = *static_cast<std::optional<std::string>*>(p);
        if (t)
            out.String(*t);
        else
            out.Null();
        break;
    }
    case FieldKind::Vec2: {
        auto* v = static_cast<Vec2*>(p);
        out.BeginArray().Float(v->x).Float(v->y).EndArray();
        break;
    }
    case FieldKind::Vec3: {
        auto* v = static_cast<Vec3*>(p);
        out.BeginArray().Float(v->x).Float(v->y).Float(v->z).EndArray();
        break;
    }
    case FieldKind::Color: {
        auto* c = static_cast<Color*>(p);
        // Alpha is written even when it is 1, so a colour read from three numbers comes out with
        // four.
        out.BeginArray().Float(c->r).Float(c->g).Float(c->b).Float(c->a).EndArray();
        break;
    }
    case FieldKind::ObjectRef:
    case FieldKind::ComponentRef:
    case FieldKind::Template: WriteHandleName(out, kind, HandleAt(p)); break;
    case FieldKind::Material: {
        auto m = *static_cast<MaterialRef*>(p);
        if (m)
            out.String(m->name);
        else
            out.Null();
        break;
    }
    case FieldKind::Binding: {
        auto* b = static_cast<Binding*>(p);
        out.BeginObject().Key("target");
        WriteHandleName(out, FieldKind::ObjectRef, HandleAt(&b->target));
        out.Key("component").String(b->component).Key("operation").String(b->operation).Key("argument");
        WriteArgument(out, b->argument);
        out.EndObject();
        break;
    }
    case FieldKind::BoolMap: {
        out.BeginObject();
        // std::map iterates in key order, so the output does not depend on the order in which the
        // entries were read.
        for (auto& [k, v] : *static_cast<std::map<std::string, bool>*>(p)) out.Key(k).Bool(v);
        out.EndObject();
        break;
    }
    case FieldKind::Clip: {
        auto* c = static_cast<Clip*>(p);
        out.BeginObject().Key("on").String(c->on).Key("property").String(c->property);
        out.Key("rest").Float(c->rest).Key("from").Float(c->from).Key("to").Float(c->to);
        out.Key("duration").Float(c->duration).Key("easing").String(NameOf(kEasings, c->easing));
        out.Key("play").String(NameOf(kPlays, c->play)).EndObject();
        break;
    }
    }
}

}  // namespace

// Sets a reference field to `target`, or to the component of the field's refType on it. Any kind
// other than ObjectRef needs a refType that is not null. When the component is missing, the handle
// keeps its former value and the error names the object's path and the type.
bool PointAt(const FieldType& type, void* address, Object& target, std::string& error) {
    Handle& h = HandleAt(address);
    if (type.kind == FieldKind::ObjectRef) {
        h = target.handle();
        return true;
    }
    Component* c = target.GetComponent(*type.refType);
    if (!c) {
        error = "'@" + target.Path() + "' has no " + type.refType->name;
        return false;
    }
    h = c->handle();
    return true;
}

// `field` must describe both components, as its address function is applied to each of them.
void CopyField(const FieldInfo& field, Component& from, Component& to) {
    void* src = field.address(&from);
    void* dst = field.address(&to);
    if (!field.type.array) {
        CopyValue(field.type.kind, dst, src);
        return;
    }
    const std::size_t n = field.array.size(src);
    // Resizing comes before any element address of the destination is taken, since growing may
    // move the elements.
    field.array.resize(dst, n);
    for (std::size_t i = 0; i < n; ++i)
        CopyValue(field.type.kind, field.array.element(dst, i), field.array.element(src, i));
}

// Works on the copy `c` after CopyField, with a map from each source object to its counterpart.
// The map must already hold the whole copied tree: a reference to an object not yet entered would
// go on leading to the source. Each handle costs a linear search of the map.
void RemapField(const FieldInfo& field, Component& c, const std::vector<std::pair<const Object*, Object*>>& map) {
    const FieldKind kind = field.type.kind;
    if (!IsHandleKind(kind) && kind != FieldKind::Binding) return;
    void* p = field.address(&c);
    if (!field.type.array) {
        RemapValue(kind, p, map);
        return;
    }
    const std::size_t n = field.array.size(p);
    for (std::size_t i = 0; i < n; ++i) RemapValue(kind, field.array.element(p, i), map);
}

bool ReadField(const nlohmann::json& value, const FieldInfo& field, void* address, const RefResolver& refs,
               std::string& error) {
    if (!field.type.array) return ReadValue(value, field.type, address, refs, error);
    if (!value.is_array()) {
        error = std::string("expected an array of ") + Expected(field.type.kind) + ", got " + value.dump();
        return false;
    }
    // The array takes the length of the JSON array, so old elements beyond it are dropped and []
    // empties the field.
    field.array.resize(address, value.size());
    for (std::size_t i = 0; i < value.size(); ++i) {
        if (!ReadValue(value[i], field.type, field.array.element(address, i), refs, error)) {
            // Puts the zero-based place in front of the element's own message, as in: element 2:
            // expected a number, got true.
            error = "element " + std::to_string(i) + ": " + error;
            return false;
        }
    }
    return true;
}

// Array fields are written as a JSON array even when empty, which is the form ReadField expects
// back.
void WriteField(JsonWriter& out, const FieldInfo& field, void* address) {
    if (!field.type.array) {
        WriteValue(out, field.type.kind, address);
        return;
    }
    out.BeginArray();
    const std::size_t n = field.array.size(address);
    for (std::size_t i = 0; i < n; ++i) WriteValue(out, field.type.kind, field.array.element(address, i));
    out.EndArray();
}

bool ReadInt32(const nlohmann::json& v, std::int32_t& out) {
    if (v.is_number_unsigned()) {
        // Compared as unsigned first, because a value above the int64 range would turn negative in
        // the conversion below and could slip through a signed test.
        if (v.get<std::uint64_t>() > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())) return false;
    } else if (v.is_number_integer()) {
        const std::int64_t n = v.get<std::int64_t>();
        if (n < std::numeric_limits<std::int32_t>::min() || n > std::numeric_limits<std::int32_t>::max()) return false;
    } else {
        return false;
    }
    // Both branches have bounded the value by now, so neither conversion can lose anything. `out`
    // is not touched on failure.
    out = static_cast<std::int32_t>(v.get<std::int64_t>());
    return true;
}

// Takes whole numbers as well as fractions. The limit is tested on the double, before narrowing:
// 1e39 is refused, because it does not fit a float. Precision may still be lost, and a tiny value
// such as 1e-50 becomes 0.
bool ReadFloat(const nlohmann::json& v, float& out) {
    if (!v.is_number()) return false;
    const double d = v.get<double>();
    if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max()) return false;
    out = static_cast<float>(d);
    return true;
}

}  // namespace engine
