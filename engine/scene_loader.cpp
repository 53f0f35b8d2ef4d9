// SPDX-License-Identifier: MIT
#include "engine/scene_loader.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <map>
#include <mutex>
#include <string_view>
#include <variant>

#include "engine/engine.h"
#include "engine/fields.h"
#include "engine/json_reader.h"
#include "engine/log.h"
#include "engine/ui.h"

namespace engine {

// A component that is built but whose fields are still unread. The description points into the
// parsed file, so that tree must stay alive and unchanged until the second pass is over.
struct SceneLoader::Pending {
    Object* object;
    Component* component;
    const nlohmann::json* description;
};

// What a checked file builds, with no JSON in it. Objects in the order the file gives them
// (each before its children), components in the order they were built; a reference is
// the place of an object in that list, or a template by name.
struct SceneLoader::Form {
    // One value of a field as the file left it: the field's own type, a reference, or for
    // a binding, its target apart (kept as the component had it when the file names none).
    struct Cell {
        std::variant<std::monostate, std::int32_t, float, bool, std::string, std::optional<std::string>, Vec2, Vec3,
                     Color, std::map<std::string, bool>, Clip, Binding>
            value;
        int object = -1;           // a reference to the file's own objects; -1: none
        std::string templateName;  // a template file's model
        bool keepTarget = false;   // a binding whose file gives no target
    };
    struct Write {
        const FieldInfo* field;
        std::size_t firstCell, cells;  // in the form's cells: one, unless the field is a list
    };
    // A reference found by name: an object to point at, or the warning of several.
    struct ByName {
        const FieldInfo* field;
        int object;
        std::string warning;
    };
    struct Thing {
        std::string name, tag;
        int parent, layer;
        bool active;
        Vec3 position, scale;
        Quat rotation;
        std::size_t firstPart, parts;
        std::size_t children = 0;  // for the room of the list of them
    };
    std::vector<Thing> objects;
    std::vector<FormPart> parts;
    std::vector<Cell> cells;  // every write's, in order: one block, not one a field
};

struct FormPart {
    const TypeInfo* type;
    bool enabled;
    std::vector<SceneLoader::Form::Write> writes;
    std::vector<SceneLoader::Form::ByName> byName;
};

namespace {

// The forms of the files checked so far in this process, by path, each with the text it
// was read from and the project's layers and materials it was checked against. Games on
// several threads share it; a form never changes once kept.
struct KeptFile {
    std::string text, fingerprint;
    std::shared_ptr<const SceneLoader::Form> form;
};
std::mutex gFormsLock;
// Never destroyed: they serve to the process's last load, and taking thousands of small
// blocks apart at exit is work for nothing.
std::map<std::string, KeptFile, std::less<>>& Forms() {
    static auto* const forms = new std::map<std::string, KeptFile, std::less<>>;
    return *forms;
}

// The parser's own tree builder, which also keeps where the parser gave up: an error that
// is no syntax error (a number past any type, 1e999) has its line too.
class TreeBuilder : public nlohmann::detail::json_sax_dom_parser<nlohmann::json> {
public:
    using json_sax_dom_parser::json_sax_dom_parser;
    template <class Exception>
    bool parse_error(std::size_t at, const std::string& token, const Exception& e) {
        stop = at - std::min(at, token.size());
        return json_sax_dom_parser::parse_error(at, token, e);
    }
    std::size_t stop = 0;  // the byte the failing token starts at
};

// A file's bytes, read into room that is not cleared first: most reads only compare them
// with the text a kept form was made from.
struct FileText {
    std::unique_ptr<char[]> bytes;
    std::size_t size = 0;
    std::string_view view() const { return {bytes.get(), size}; }
};

bool ReadText(const std::string& path, const std::string& shown, FileText& text, std::string& error) {
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) {
        error = shown + ": cannot be opened";
        return false;
    }
    const std::streamoff size = in.tellg();
    in.seekg(0);
    text.size = size > 0 ? static_cast<std::size_t>(size) : 0;
    text.bytes = std::make_unique_for_overwrite<char[]>(text.size);
    if (size > 0 && !in.read(text.bytes.get(), size))
        text.size = static_cast<std::size_t>(std::max<std::streamsize>(0, in.gcount()));
    return true;
}

bool ReadText(const std::string& path, const std::string& shown, std::string& text, std::string& error) {
    FileText read;
    if (!ReadText(path, shown, read, error)) return false;
    text.assign(read.view());
    return true;
}

std::optional<nlohmann::json> ParseText(const std::string& text, const std::string& shown, std::string& error) {
    nlohmann::json j;
    if (ReadPlainJson(text, j)) return j;
    // Something the quick reader leaves alone, most often a mistake: the full parser reads
    // it again and tells where.
    j = nullptr;
    TreeBuilder tree(j);
    auto lineOf = [&](std::size_t byte) {
        const std::size_t upTo = std::min<std::size_t>(byte, text.size());
        return 1 + std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(upTo), '\n');
    };
    try {
        nlohmann::json::sax_parse(text, &tree);
        return j;
    } catch (const nlohmann::json::parse_error& e) {
        // "...parse error at line 3, column 5: syntax error ..." becomes "FILE:3: syntax error ..."
        std::string what = e.what();
        if (const auto colon = what.find(": ", what.find("column")); colon != std::string::npos)
            what.erase(0, colon + 2);
        error = shown + ":" + std::to_string(lineOf(e.byte)) + ": " + what;
        return std::nullopt;
    } catch (const nlohmann::json::exception& e) {
        // "[json.exception.out_of_range.406] number overflow parsing '1e999'" keeps its words.
        std::string what = e.what();
        if (what.starts_with("[json.exception.")) what.erase(0, what.find("] ") + 2);
        error = shown + ":" + std::to_string(lineOf(tree.stop)) + ": " + what;
        return std::nullopt;
    }
}

std::optional<nlohmann::json> ReadJson(const std::string& path, const std::string& shown, std::string& text,
                                       std::string& error) {
    if (!ReadText(path, shown, text, error)) return std::nullopt;
    return ParseText(text, shown, error);
}

// Finds the line of one value of a parsed file by walking the text and the parsed tree
// side by side; an object's keys are found by name, as the tree keeps them sorted.
class LineFinder {
public:
    // The target is recognised by its address, not its value, so it must be a node of the very
    // tree given to Find; a copy would never be found.
    LineFinder(std::string_view text, const nlohmann::json* target) : text_(text), target_(target) {}
    // The line of the target (for a value under a key, the key's line); 0 when not found.
    int Find(const nlohmann::json& root) {
        Walk(&root);
        return found_;
    }

private:
    char Peek() const { return at_ < text_.size() ? text_[at_] : '\0'; }
    void Space() {
        for (char c = Peek(); c == ' ' || c == '\t' || c == '\n' || c == '\r'; c = Peek()) {
            if (c == '\n') ++line_;
            ++at_;
        }
    }
    // A text in quotes, its plain escapes undone (enough to match the keys of our files).
    bool String(std::string* out) {
        if (Peek() != '"') return false;
        for (++at_; at_ < text_.size();) {
            char c = text_[at_++];
            if (c == '"') return true;
            if (c == '\\' && at_ < text_.size()) c = text_[at_++];
            if (out) out->push_back(c);
        }
        return false;
    }
    // The value at the current place, whose parsed twin is `node` (null when it has none);
    // false once the target is found or the text stops making sense.
    bool Walk(const nlohmann::json* node) {
        Space();
        if (node == target_) {
            found_ = line_;
            return false;
        }
        const char open = Peek();
        if (open != '{' && open != '[') {
            if (open == '"') return String(nullptr);
            while (at_ < text_.size() && std::string_view(",]} \t\r\n").find(text_[at_]) == std::string_view::npos)
                ++at_;
            return true;
        }
        const char close = open == '{' ? '}' : ']';
        ++at_;
        Space();
        if (Peek() == close) {
            ++at_;
            return true;
        }
        for (std::size_t index = 0;; ++index) {
            Space();
            const nlohmann::json* child = nullptr;
            if (open == '{') {
                std::string key;
                const int keyLine = line_;
                if (!String(&key)) return false;
                Space();
                if (Peek() != ':') return false;
                ++at_;
                if (node && node->is_object())
                    if (auto it = node->find(key); it != node->end()) child = &*it;
                if (child && child == target_) {
                    found_ = keyLine;
                    return false;
                }
            } else if (node && node->is_array() && index < node->size()) {
                child = &(*node)[index];
            }
            if (!Walk(child)) return false;
            Space();
            if (Peek() == close) {
                ++at_;
                return true;
            }
            if (Peek() != ',') return false;
            ++at_;
        }
    }

    std::string_view text_;
    const nlohmann::json* target_;
    std::size_t at_ = 0;
    int line_ = 1;
    int found_ = 0;
};

using Cell = SceneLoader::Form::Cell;
using PlaceOf = std::unordered_map<const Object*, int>;

int Place(const PlaceOf& placeOf, const Object* o) {
    auto it = placeOf.find(o);
    return it == placeOf.end() ? -1 : it->second;
}

// One value as a field holds it after the file was read into it. False for a reference
// that leads out of the file to anything but a template's model (never, for a file read).
bool RecordCell(FieldKind kind, const void* p, const nlohmann::json& given, const PlaceOf& placeOf, Cell& cell) {
    switch (kind) {
    case FieldKind::Int: cell.value = *static_cast<const std::int32_t*>(p); return true;
    case FieldKind::Float: cell.value = *static_cast<const float*>(p); return true;
    case FieldKind::Bool: cell.value = *static_cast<const bool*>(p); return true;
    case FieldKind::Text: cell.value = *static_cast<const std::string*>(p); return true;
    case FieldKind::OptionalText: cell.value = *static_cast<const std::optional<std::string>*>(p); return true;
    case FieldKind::Vec2: cell.value = *static_cast<const Vec2*>(p); return true;
    case FieldKind::Vec3: cell.value = *static_cast<const Vec3*>(p); return true;
    case FieldKind::Color: cell.value = *static_cast<const Color*>(p); return true;
    case FieldKind::BoolMap: cell.value = *static_cast<const std::map<std::string, bool>*>(p); return true;
    case FieldKind::Clip: cell.value = *static_cast<const Clip*>(p); return true;
    case FieldKind::Material: {
        const MaterialRef m = *static_cast<const MaterialRef*>(p);
        cell.value = m ? std::optional<std::string>(m->name) : std::nullopt;
        return true;
    }
    case FieldKind::ObjectRef:
    case FieldKind::ComponentRef: {
        const Handle h = *static_cast<const Handle*>(p);
        if (!h) return true;
        const Object* o = kind == FieldKind::ObjectRef
            ? static_cast<const Object*>(HandleTable::Get(h, HandleKind::Object))
            : &static_cast<const Component*>(HandleTable::Get(h, HandleKind::Component))->object();
        cell.object = Place(placeOf, o);
        return cell.object >= 0;
    }
    case FieldKind::Template: {
        const Handle h = *static_cast<const Handle*>(p);
        if (!h) return true;
        const auto* o = static_cast<const Object*>(HandleTable::Get(h, HandleKind::Object));
        if (!o) return false;
        cell.object = Place(placeOf, o);
        if (cell.object < 0 && o->isTemplate() && !o->parent()) cell.templateName = o->name();
        return cell.object >= 0 || !cell.templateName.empty();
    }
    case FieldKind::Binding: {
        Binding b = *static_cast<const Binding*>(p);
        cell.keepTarget = !given.is_object() || !given.contains("target");
        if (!cell.keepTarget && b.target) {
            cell.object = Place(placeOf, b.target.get());
            if (cell.object < 0) return false;
        }
        b.target.reset();
        cell.value = std::move(b);
        return true;
    }
    }
    return false;
}

// Writes a kept value into a new component as reading the file did; false when a template
// it names cannot be had, with `error` set.
bool ApplyCell(Engine& engine, const FieldType& type, void* p, const Cell& cell, const std::vector<Object*>& objects,
               std::string& error) {
    switch (type.kind) {
    case FieldKind::Int: *static_cast<std::int32_t*>(p) = std::get<std::int32_t>(cell.value); return true;
    case FieldKind::Float: *static_cast<float*>(p) = std::get<float>(cell.value); return true;
    case FieldKind::Bool: *static_cast<bool*>(p) = std::get<bool>(cell.value); return true;
    case FieldKind::Text: *static_cast<std::string*>(p) = std::get<std::string>(cell.value); return true;
    case FieldKind::OptionalText:
        *static_cast<std::optional<std::string>*>(p) = std::get<std::optional<std::string>>(cell.value);
        return true;
    case FieldKind::Vec2: *static_cast<Vec2*>(p) = std::get<Vec2>(cell.value); return true;
    case FieldKind::Vec3: *static_cast<Vec3*>(p) = std::get<Vec3>(cell.value); return true;
    case FieldKind::Color: *static_cast<Color*>(p) = std::get<Color>(cell.value); return true;
    case FieldKind::BoolMap:
        *static_cast<std::map<std::string, bool>*>(p) = std::get<std::map<std::string, bool>>(cell.value);
        return true;
    case FieldKind::Clip: *static_cast<Clip*>(p) = std::get<Clip>(cell.value); return true;
    case FieldKind::Material: {
        const auto& name = std::get<std::optional<std::string>>(cell.value);
        *static_cast<MaterialRef*>(p) = name ? engine.project().FindMaterial(*name) : nullptr;
        return !name || *static_cast<MaterialRef*>(p);
    }
    case FieldKind::ObjectRef:
    case FieldKind::ComponentRef:
        if (cell.object < 0) {
            *static_cast<Handle*>(p) = {};
            return true;
        }
        return PointAt(type, p, *objects[static_cast<std::size_t>(cell.object)], error);
    case FieldKind::Template: {
        Handle& h = *static_cast<Handle*>(p);
        if (cell.object >= 0) {
            h = objects[static_cast<std::size_t>(cell.object)]->handle();
        } else if (!cell.templateName.empty()) {
            const Template t = engine.FindTemplate(cell.templateName, error);
            if (!t) return false;
            h = t.root.handle();
        } else {
            h = {};
        }
        return true;
    }
    case FieldKind::Binding: {
        auto& b = *static_cast<Binding*>(p);
        const Ref<Object> target = b.target;
        b = std::get<Binding>(cell.value);
        b.target = cell.keepTarget ? target
            : cell.object >= 0     ? Ref<Object>(objects[static_cast<std::size_t>(cell.object)])
                                   : Ref<Object>();
        return true;
    }
    }
    return false;
}

bool ReadVec3(const nlohmann::json& v, Vec3& out) {
    Vec3 read;
    if (!v.is_array() || v.size() != 3 || !ReadFloat(v[0], read.x) || !ReadFloat(v[1], read.y) ||
        !ReadFloat(v[2], read.z))
        return false;
    out = read;
    return true;
}

}  // namespace

// Sets file_ and text_, which Where uses for the messages of the later passes, so it has to come
// before Stage.
std::optional<nlohmann::json> SceneLoader::ParseScene(const std::string& name, std::string& error) {
    file_ = "scenes/" + name + ".json";
    auto j = ReadJson(engine_.project().ScenePath(name), file_, text_, error);
    if (!j) return std::nullopt;
    // The order of the tests matters: the [] operator throws on a value that is neither object nor
    // null, and on a changeable object it would add a missing key.
    if (!j->is_object() || !j->contains("objects") || !(*j)["objects"].is_array()) {
        error = file_ + ":1: a scene file holds an object with a list \"objects\"";
        return std::nullopt;
    }
    return j;
}

Object* SceneLoader::BuildObject(const nlohmann::json& j, Object* parent, std::vector<Pending>& pending,
                                 std::string& error) {
    // Each key is looked up once: the tree keeps an object's keys in a sorted map.
    const auto nameAt = j.is_object() ? j.find("name") : j.end();
    if (nameAt == j.end() || !nameAt->is_string()) {
        error = Where(j) + ": every object needs a \"name\"" + (parent ? " (under '" + parent->Path() + "')" : "");
        return nullptr;
    }
    Object* o = engine_.Own(std::unique_ptr<Object>(new Object(engine_, nameAt->get_ref<const std::string&>())));
    created_.push_back(o);
    o->template_ = asTemplate_;
    if (parent) {
        o->parent_ = parent;
        parent->children_.push_back(o);
    }
    auto fail = [&](const std::string& what, const nlohmann::json& at) -> Object* {
        error = Where(at) + ": object '" + o->Path() + "': " + what;
        return nullptr;
    };
    for (auto& [given, v] : j.items()) {
        const std::string_view key = given;  // compared length first, with no strlen
        if (key == "name" || key == "components" || key == "children") continue;
        if (key == "tag") {
            if (!v.is_string()) return fail("\"tag\" is a text", v);
            o->tag_ = v.get<std::string>();
        } else if (key == "layer") {
            int layer = -1;
            if (v.is_string())
                layer = engine_.project().LayerFromName(v.get<std::string>());
            else if (std::int32_t n = 0; ReadInt32(v, n))
                layer = n;
            if (layer < 0 || layer >= kLayerCount) return fail("unknown layer " + v.dump(), v);
            o->layer_ = layer;
        } else if (key == "active") {
            if (!v.is_boolean()) return fail("\"active\" is true or false", v);
            o->activeSelf_ = v.get<bool>();
        } else if (key == "position") {
            if (!ReadVec3(v, o->localPosition_)) return fail("\"position\" is [x, y, z]", v);
        } else if (key == "rotation") {
            Vec3 e;
            if (!ReadVec3(v, e)) return fail("\"rotation\" is [x, y, z] in degrees", v);
            o->localRotation_ = Quat::FromEuler(e);
        } else if (key == "scale") {
            if (float s = 0; ReadFloat(v, s)) {
                o->localScale_ = {s, s, s};
            } else if (!ReadVec3(v, o->localScale_)) {
                return fail("\"scale\" is a number or [x, y, z]", v);
            }
        } else {
            return fail("unknown key '" + given + "'", v);
        }
    }
    if (const auto list = j.find("components"); list != j.end()) {
        if (!list->is_array()) return fail("\"components\" is a list", *list);
        for (const auto& cj : *list) {
            const auto typeAt = cj.is_object() ? cj.find("type") : cj.end();
            if (typeAt == cj.end() || !typeAt->is_string()) return fail("every component needs a \"type\"", cj);
            const std::string& typeName = typeAt->get_ref<const std::string&>();
            const TypeInfo* type = Registry::Find(typeName);
            if (!type) return fail("unknown component '" + typeName + "'", *typeAt);
            auto c = type->create();
            c->object_ = o;
            c->type_ = type;
            c->handle_ = engine_.handles().Add(c.get(), HandleKind::Component);
            if (const auto enabled = cj.find("enabled"); enabled != cj.end()) {
                if (!enabled->is_boolean()) return fail(typeName + ".enabled is true or false", *enabled);
                c->enabled_ = enabled->get<bool>();
            }
            pending.push_back({o, c.get(), &cj});
            engine_.Attach(*c);
            o->components_.push_back(std::move(c));
        }
    }
    if (const auto children = j.find("children"); children != j.end()) {
        if (!children->is_array()) return fail("\"children\" is a list", *children);
        for (const auto& child : *children)
            if (!BuildObject(child, o, pending, error)) return nullptr;
    }
    return o;
}

bool SceneLoader::ReadComponents(std::vector<Pending>& pending, const std::vector<Object*>& roots, std::string& error) {
    RefResolver refs;
    refs.object = [&roots](const std::string& path, std::string& err) -> Object* {
        const auto slash = path.find('/');
        const std::string head = path.substr(0, slash);
        for (Object* r : roots) {
            if (r->name() != head) continue;
            if (slash == std::string::npos) return r;
            if (Object* o = r->Find(path.substr(slash + 1))) return o;
        }
        err = "the reference '@" + path + "' leads to no object";
        return nullptr;
    };
    refs.model = [this, &refs](const std::string& text, std::string& err) -> Template {
        if (text.rfind("template:", 0) == 0) {
            std::string why;
            Template t = engine_.FindTemplate(text.substr(9), why);
            if (!t) err = "no template '" + text.substr(9) + "' (" + why + ")";
            return t;
        }
        if (text.rfind('@', 0) == 0) {
            Object* o = refs.object(text.substr(1), err);
            return o ? Template{Ref<Object>(o)} : Template{};
        }
        err = "a template is \"template:Name\" or \"@path\", not \"" + text + "\"";
        return {};
    };
    refs.material = [this](const std::string& name, std::string& err) -> MaterialRef {
        const Material* m = engine_.project().FindMaterial(name);
        if (!m) err = "no material '" + name + "'";
        return m;
    };
    for (std::size_t k = 0; k < pending.size(); ++k) {
        const Pending& p = pending[k];
        const TypeInfo& type = p.component->type();
        if (recording_) recording_->parts[k].writes.reserve(p.description->size());
        for (auto& [key, v] : p.description->items()) {
            if (const std::string_view name = key; name == "type" || name == "enabled") continue;
            const FieldInfo* f = type.Field(key);
            std::string why;
            if (!f) {
                why = "unknown field";
            } else if (!ReadField(v, *f, f->address(p.component), refs, why)) {
                // why is set
            } else {
                if (recording_) Record(*f, p.component, v, recording_->parts[k]);
                continue;
            }
            error = Where(v) + ": object '" + p.object->Path() + "': " + type.name + "." + key + ": " + why;
            return false;
        }
        if (type.referencesByName && !MatchByName(p, error, recording_ ? &recording_->parts[k] : nullptr)) return false;
    }
    return true;
}

void SceneLoader::Record(const FieldInfo& f, Component* c, const nlohmann::json& given, FormPart& part) {
    std::vector<Cell>& cells = recording_->cells;
    Form::Write w{&f, cells.size(), 0};
    const void* at = f.address(c);
    auto keep = [&](const void* p, const nlohmann::json& v) {
        if (!RecordCell(f.type.kind, p, v, placeOf_, cells.emplace_back())) formSound_ = false;
        ++w.cells;
    };
    if (!f.type.array) {
        keep(at, given);
    } else {
        const std::size_t n = f.array.size(const_cast<void*>(at));
        for (std::size_t i = 0; i < n; ++i)
            keep(f.array.element(const_cast<void*>(at), i), i < given.size() ? given[i] : nlohmann::json());
    }
    part.writes.push_back(w);
}

namespace {
// Collects descendants depth first, each parent ahead of its children; the starting object itself
// is not included.
void Below(Object* o, std::vector<Object*>& out) {
    for (Object* child : o->children()) {
        out.push_back(child);
        Below(child, out);
    }
}
}  // namespace

bool SceneLoader::MatchByName(const Pending& p, std::string& error, FormPart* part) {
    const TypeInfo& type = p.component->type();
    std::vector<Object*> below;
    Below(p.object, below);
    for (const FieldInfo& f : type.fields) {
        const bool reference = f.type.kind == FieldKind::ObjectRef || f.type.kind == FieldKind::ComponentRef;
        if (!reference || f.type.array || p.description->contains(f.name)) continue;
        Object* found = nullptr;
        std::string all;
        int hits = 0;
        for (Object* o : below) {
            if (o->name() != f.name) continue;
            found = found ? found : o;
            all += (hits++ ? ", '" : "'") + o->Path() + "'";
        }
        if (hits == 0) continue;
        const std::string where = file_ + ": object '" + p.object->Path() + "': " + type.name + "." + f.name;
        if (hits > 1) {
            // Left unset rather than guessed; the scene can name the one it means.
            const std::string warning =
                where + ": " + std::to_string(hits) + " objects bear that name (" + all + "); set it in the scene";
            engine_.log().Warning(warning);
            if (part) part->byName.push_back({&f, -1, warning});
            continue;
        }
        std::string why;
        if (!PointAt(f.type, f.address(p.component), *found, why)) {
            error = where + ": " + why;
            return false;
        }
        if (part) {
            part->byName.push_back({&f, Place(placeOf_, found), {}});
            if (part->byName.back().object < 0) formSound_ = false;
        }
    }
    return true;
}

// Gives "file:line" for a node of the tree at root_, or the file name alone when no root is set or
// the line is not found. It walks the text from the start each time, which suits a path taken only
// on errors.
std::string SceneLoader::Where(const nlohmann::json& node) const {
    const int line = root_ ? LineFinder(text_, &node).Find(*root_) : 0;
    return line > 0 ? file_ + ":" + std::to_string(line) : file_;
}

// Goes backwards through created_, where parents stand before their children, so that an object
// goes before the one it hangs from.
void SceneLoader::Discard() {
    // Nothing of a refused file ever ran: no step is called, the objects just go.
    for (auto it = created_.rbegin(); it != created_.rend(); ++it) engine_.DestroyNow(*it);
    created_.clear();
}

bool SceneLoader::Stage(const nlohmann::json& scene, std::vector<Object*>& roots, std::string& error) {
    root_ = &scene;
    std::vector<Pending> pending;
    for (const auto& oj : scene["objects"]) {
        Object* o = BuildObject(oj, nullptr, pending, error);
        if (!o) {
            Discard();
            roots.clear();
            return false;
        }
        roots.push_back(o);
    }
    if (recording_) StartForm(pending);
    if (!ReadComponents(pending, roots, error)) {
        Discard();
        roots.clear();
        return false;
    }
    return true;
}

bool SceneLoader::StageScene(const std::string& name, std::vector<Object*>& roots, std::string& error) {
    file_ = "scenes/" + name + ".json";
    const std::string path = engine_.project().ScenePath(name);
    FileText file;
    if (!ReadText(path, file_, file, error)) return false;
    if (auto form = KeptForm(path, file.view())) {
        if (Instantiate(*form, roots, error)) return true;
        Discard();  // a template it names is broken now: the file is read again, for the message
        roots.clear();
    }
    text_.assign(file.view());
    auto scene = ParseText(text_, file_, error);
    if (!scene) return false;
    if (!scene->is_object() || !scene->contains("objects") || !(*scene)["objects"].is_array()) {
        error = file_ + ":1: a scene file holds an object with a list \"objects\"";
        return false;
    }
    auto form = std::make_unique<Form>();
    recording_ = form.get();
    const bool staged = Stage(*scene, roots, error);
    recording_ = nullptr;
    root_ = nullptr;
    if (!staged) return false;
    KeepForm(path, std::move(form));
    return true;
}

Object* SceneLoader::LoadTemplate(const std::string& name, std::string& error) {
    file_ = "templates/" + name + ".json";
    const std::string path = engine_.project().TemplatePath(name);
    FileText file;
    if (!ReadText(path, file_, file, error)) return nullptr;
    asTemplate_ = true;
    if (auto kept = KeptForm(path, file.view())) {
        std::vector<Object*> roots;
        if (Instantiate(*kept, roots, error)) {
            engine_.templates_.push_back(roots.front());
            return roots.front();
        }
        Discard();
    }
    text_.assign(file.view());
    auto j = ParseText(text_, file_, error);
    if (!j) return nullptr;
    root_ = &*j;
    std::vector<Pending> pending;
    Object* root = BuildObject(*j, nullptr, pending, error);
    if (root && root->name() != name) {
        error = Where(j->at("name")) + ": the template's object must be named '" + name + "'";
        root = nullptr;
    }
    auto form = std::make_unique<Form>();
    recording_ = form.get();
    if (root) StartForm(pending);
    const bool read = root && ReadComponents(pending, {root}, error);
    recording_ = nullptr;
    root_ = nullptr;
    if (!read) {
        Discard();
        return nullptr;
    }
    KeepForm(path, std::move(form));
    engine_.templates_.push_back(root);
    return root;
}

bool SceneLoader::Check(const std::string& name, std::string& error) {
    // A file with a kept form was checked whole when it was read, and building the form
    // again can fail only on a template it names. With each of those loaded in this game
    // already, it would build: nothing is built, and its warnings are given as a build
    // gives them.
    file_ = "scenes/" + name + ".json";
    const std::string path = engine_.project().ScenePath(name);
    FileText file;
    if (!ReadText(path, file_, file, error)) return false;
    if (auto form = KeptForm(path, file.view()); form && HasItsTemplates(*form)) {
        for (const FormPart& part : form->parts)
            for (const Form::ByName& b : part.byName)
                if (b.object < 0) engine_.log().Warning(b.warning);
        return true;
    }
    std::vector<Object*> roots;
    if (!StageScene(name, roots, error)) return false;
    Discard();
    return true;
}

// ---- forms ---------------------------------------------------------------------------

bool SceneLoader::HasItsTemplates(const Form& form) const {
    for (const Form::Cell& cell : form.cells) {
        if (cell.templateName.empty()) continue;
        const auto loaded = [&](const Object* t) { return t->name() == cell.templateName; };
        if (std::none_of(engine_.templates_.begin(), engine_.templates_.end(), loaded)) return false;
    }
    return true;
}

namespace {
// What a check read from the project besides the file, piece by piece: the layers' names
// and the materials by name.
template <class F>
void FingerprintPieces(const Project& project, F&& piece) {
    for (const std::string& layer : project.layerNames) {
        piece(layer);
        piece("\n");
    }
    piece(std::string_view("\0", 1));
    for (const auto& [name, material] : project.materials) {
        piece(name);
        piece("\n");
    }
}
}  // namespace

std::string SceneLoader::Fingerprint() const {
    std::string f;
    FingerprintPieces(engine_.project(), [&](std::string_view piece) { f += piece; });
    return f;
}

bool SceneLoader::HasFingerprint(std::string_view kept) const {
    // Compared piece by piece where it stands: every load of a kept file asks.
    bool same = true;
    FingerprintPieces(engine_.project(), [&](std::string_view piece) {
        same = same && kept.starts_with(piece);
        if (same) kept.remove_prefix(piece.size());
    });
    return same && kept.empty();
}

std::shared_ptr<const SceneLoader::Form> SceneLoader::KeptForm(const std::string& path, std::string_view text) const {
    const std::lock_guard<std::mutex> lock(gFormsLock);
    auto it = Forms().find(path);
    if (it == Forms().end() || it->second.text != text || !HasFingerprint(it->second.fingerprint)) return nullptr;
    return it->second.form;
}

void SceneLoader::KeepForm(const std::string& path, std::unique_ptr<Form> form) {
    if (!formSound_) return;
    // The text moves to the kept file: a read that keeps its form needs it no more.
    KeptFile kept{std::move(text_), Fingerprint(), std::shared_ptr<const Form>(std::move(form))};
    text_.clear();
    const std::lock_guard<std::mutex> lock(gFormsLock);
    Forms()[path] = std::move(kept);
}

void SceneLoader::StartForm(const std::vector<Pending>& pending) {
    Form& form = *recording_;
    form.objects.reserve(created_.size());
    form.parts.reserve(pending.size());
    std::size_t given = 0;  // as many values as the file gives fields, lists aside
    for (const Pending& p : pending) given += p.description->size();
    form.cells.reserve(given);
    placeOf_.clear();
    placeOf_.reserve(created_.size());
    for (std::size_t i = 0; i < created_.size(); ++i) placeOf_[created_[i]] = static_cast<int>(i);
    std::size_t k = 0;
    for (const Object* o : created_) {
        Form::Thing t{o->name_,
                      o->tag_,
                      o->parent_ ? Place(placeOf_, o->parent_) : -1,
                      o->layer_,
                      o->activeSelf_,
                      o->localPosition_,
                      o->localScale_,
                      o->localRotation_,
                      k,
                      0};
        for (; k < pending.size() && pending[k].object == o; ++k) {
            form.parts.push_back({&pending[k].component->type(), pending[k].component->enabled_, {}, {}});
            ++t.parts;
        }
        if (t.parent >= 0) ++form.objects[static_cast<std::size_t>(t.parent)].children;
        form.objects.push_back(std::move(t));
    }
    if (k != pending.size()) formSound_ = false;
}

bool SceneLoader::Instantiate(const Form& form, std::vector<Object*>& roots, std::string& error) {
    // The same steps as a read of the file, in the same order: every object and component
    // made first, parent before children, then the fields, component by component.
    std::vector<Object*> objects;
    objects.reserve(form.objects.size());
    created_.reserve(created_.size() + form.objects.size());
    std::vector<Component*> components;
    components.reserve(form.parts.size());
    for (const Form::Thing& t : form.objects) {
        Object* o = engine_.Own(std::unique_ptr<Object>(new Object(engine_, t.name)));
        created_.push_back(o);
        objects.push_back(o);
        o->template_ = asTemplate_;
        if (t.parent >= 0) {
            Object* parent = objects[static_cast<std::size_t>(t.parent)];
            o->parent_ = parent;
            parent->children_.push_back(o);
        } else {
            roots.push_back(o);
        }
        o->tag_ = t.tag;
        o->layer_ = t.layer;
        o->activeSelf_ = t.active;
        o->localPosition_ = t.position;
        o->localRotation_ = t.rotation;
        o->localScale_ = t.scale;
        o->components_.reserve(t.parts);
        o->children_.reserve(t.children);
        for (std::size_t k = t.firstPart; k < t.firstPart + t.parts; ++k) {
            const FormPart& part = form.parts[k];
            auto c = part.type->create();
            c->object_ = o;
            c->type_ = part.type;
            c->handle_ = engine_.handles().Add(c.get(), HandleKind::Component);
            c->enabled_ = part.enabled;
            components.push_back(c.get());
            engine_.Attach(*c);
            o->components_.push_back(std::move(c));
        }
    }
    for (std::size_t k = 0; k < form.parts.size(); ++k) {
        const FormPart& part = form.parts[k];
        Component* c = components[k];
        for (const Form::Write& w : part.writes) {
            void* at = w.field->address(c);
            if (!w.field->type.array) {
                if (!ApplyCell(engine_, w.field->type, at, form.cells[w.firstCell], objects, error)) return false;
                continue;
            }
            w.field->array.resize(at, w.cells);
            for (std::size_t i = 0; i < w.cells; ++i)
                if (!ApplyCell(engine_, w.field->type, w.field->array.element(at, i), form.cells[w.firstCell + i],
                               objects, error))
                    return false;
        }
        for (const Form::ByName& b : part.byName) {
            if (b.object < 0) {
                engine_.log().Warning(b.warning);
                continue;
            }
            if (!PointAt(b.field->type, b.field->address(c), *objects[static_cast<std::size_t>(b.object)], error))
                return false;
        }
    }
    return true;
}

}  // namespace engine
