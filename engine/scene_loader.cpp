// SPDX-License-Identifier: MIT
#include "engine/scene_loader.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string_view>

#include "engine/engine.h"
#include "engine/fields.h"
#include "engine/log.h"

namespace engine {

struct SceneLoader::Pending {
    Object* object;
    Component* component;
    const nlohmann::json* description;
};

namespace {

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

std::optional<nlohmann::json> ReadJson(const std::string& path, const std::string& shown, std::string& text,
                                       std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = shown + ": cannot be opened";
        return std::nullopt;
    }
    text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    nlohmann::json j;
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

// Finds the line of one value of a parsed file by walking the text and the parsed tree
// side by side; an object's keys are found by name, as the tree keeps them sorted.
class LineFinder {
public:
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

bool ReadVec3(const nlohmann::json& v, Vec3& out) {
    Vec3 read;
    if (!v.is_array() || v.size() != 3 || !ReadFloat(v[0], read.x) || !ReadFloat(v[1], read.y) ||
        !ReadFloat(v[2], read.z))
        return false;
    out = read;
    return true;
}

}  // namespace

std::optional<nlohmann::json> SceneLoader::ParseScene(const std::string& name, std::string& error) {
    file_ = "scenes/" + name + ".json";
    auto j = ReadJson(engine_.project().ScenePath(name), file_, text_, error);
    if (!j) return std::nullopt;
    if (!j->is_object() || !j->contains("objects") || !(*j)["objects"].is_array()) {
        error = file_ + ":1: a scene file holds an object with a list \"objects\"";
        return std::nullopt;
    }
    return j;
}

Object* SceneLoader::BuildObject(const nlohmann::json& j, Object* parent, std::vector<Pending>& pending,
                                 std::string& error) {
    if (!j.is_object() || !j.contains("name") || !j["name"].is_string()) {
        error = Where(j) + ": every object needs a \"name\"" + (parent ? " (under '" + parent->Path() + "')" : "");
        return nullptr;
    }
    Object* o = engine_.Own(std::unique_ptr<Object>(new Object(engine_, j["name"].get<std::string>())));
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
    for (auto& [key, v] : j.items()) {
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
            return fail("unknown key '" + key + "'", v);
        }
    }
    if (j.contains("components")) {
        if (!j["components"].is_array()) return fail("\"components\" is a list", j["components"]);
        for (const auto& cj : j["components"]) {
            if (!cj.is_object() || !cj.contains("type") || !cj["type"].is_string())
                return fail("every component needs a \"type\"", cj);
            const std::string typeName = cj["type"].get<std::string>();
            const TypeInfo* type = Registry::Find(typeName);
            if (!type) return fail("unknown component '" + typeName + "'", cj["type"]);
            auto c = type->create();
            c->object_ = o;
            c->type_ = type;
            c->handle_ = HandleTable::Add(c.get(), HandleKind::Component);
            if (cj.contains("enabled")) {
                if (!cj["enabled"].is_boolean()) return fail(typeName + ".enabled is true or false", cj["enabled"]);
                c->enabled_ = cj["enabled"].get<bool>();
            }
            pending.push_back({o, c.get(), &cj});
            engine_.Attach(*c);
            o->components_.push_back(std::move(c));
        }
    }
    if (j.contains("children")) {
        if (!j["children"].is_array()) return fail("\"children\" is a list", j["children"]);
        for (const auto& child : j["children"])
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
    for (const Pending& p : pending) {
        const TypeInfo& type = p.component->type();
        for (auto& [key, v] : p.description->items()) {
            if (key == "type" || key == "enabled") continue;
            const FieldInfo* f = type.Field(key);
            std::string why;
            if (!f) {
                why = "unknown field";
            } else if (!ReadField(v, *f, f->address(p.component), refs, why)) {
                // why is set
            } else {
                continue;
            }
            error = Where(v) + ": object '" + p.object->Path() + "': " + type.name + "." + key + ": " + why;
            return false;
        }
        if (type.referencesByName && !MatchByName(p, error)) return false;
    }
    return true;
}

namespace {
void Below(Object* o, std::vector<Object*>& out) {
    for (Object* child : o->children()) {
        out.push_back(child);
        Below(child, out);
    }
}
}  // namespace

bool SceneLoader::MatchByName(const Pending& p, std::string& error) {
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
            Log::Warning(where + ": " + std::to_string(hits) + " objects bear that name (" + all +
                         "); set it in the scene");
            continue;
        }
        std::string why;
        if (!PointAt(f.type, f.address(p.component), *found, why)) {
            error = where + ": " + why;
            return false;
        }
    }
    return true;
}

std::string SceneLoader::Where(const nlohmann::json& node) const {
    const int line = root_ ? LineFinder(text_, &node).Find(*root_) : 0;
    return line > 0 ? file_ + ":" + std::to_string(line) : file_;
}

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
    if (!ReadComponents(pending, roots, error)) {
        Discard();
        roots.clear();
        return false;
    }
    return true;
}

Object* SceneLoader::LoadTemplate(const std::string& name, std::string& error) {
    file_ = "templates/" + name + ".json";
    auto j = ReadJson(engine_.project().TemplatePath(name), file_, text_, error);
    if (!j) return nullptr;
    root_ = &*j;
    asTemplate_ = true;
    std::vector<Pending> pending;
    Object* root = BuildObject(*j, nullptr, pending, error);
    if (root && root->name() != name) {
        error = Where(j->at("name")) + ": the template's object must be named '" + name + "'";
        root = nullptr;
    }
    if (!root || !ReadComponents(pending, {root}, error)) {
        Discard();
        return nullptr;
    }
    engine_.templates_.push_back(root);
    return root;
}

bool SceneLoader::Check(const std::string& name, std::string& error) {
    auto scene = ParseScene(name, error);
    std::vector<Object*> roots;
    if (!scene || !Stage(*scene, roots, error)) return false;
    Discard();
    return true;
}

}  // namespace engine
