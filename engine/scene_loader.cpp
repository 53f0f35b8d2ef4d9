#include "engine/scene_loader.h"

#include <fstream>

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

std::optional<nlohmann::json> ReadJson(const std::string& path, const std::string& shown, std::string& error) {
    std::ifstream in(path);
    if (!in) {
        error = shown + ": cannot be opened";
        return std::nullopt;
    }
    try {
        return nlohmann::json::parse(in);
    } catch (const nlohmann::json::exception& e) {
        error = shown + ": " + e.what();
        return std::nullopt;
    }
}

bool ReadVec3(const nlohmann::json& v, Vec3& out) {
    if (!v.is_array() || v.size() != 3) return false;
    for (const auto& x : v)
        if (!x.is_number()) return false;
    out = {v[0].get<float>(), v[1].get<float>(), v[2].get<float>()};
    return true;
}

}  // namespace

std::optional<nlohmann::json> SceneLoader::ParseScene(const std::string& name, std::string& error) {
    file_ = "scenes/" + name + ".json";
    auto j = ReadJson(engine_.project().ScenePath(name), file_, error);
    if (!j) return std::nullopt;
    if (!j->is_object() || !j->contains("objects") || !(*j)["objects"].is_array()) {
        error = file_ + ": a scene file holds an object with a list \"objects\"";
        return std::nullopt;
    }
    return j;
}

Object* SceneLoader::BuildObject(const nlohmann::json& j, Object* parent, std::vector<Pending>& pending,
                                 std::string& error) {
    if (!j.is_object() || !j.contains("name") || !j["name"].is_string()) {
        error = file_ + ": every object needs a \"name\"" + (parent ? " (under '" + parent->Path() + "')" : "");
        return nullptr;
    }
    Object* o = engine_.Own(std::unique_ptr<Object>(new Object(engine_, j["name"].get<std::string>())));
    created_.push_back(o);
    o->template_ = asTemplate_;
    if (parent) {
        o->parent_ = parent;
        parent->children_.push_back(o);
    }
    auto fail = [&](const std::string& what) -> Object* {
        error = file_ + ": object '" + o->Path() + "': " + what;
        return nullptr;
    };
    for (auto& [key, v] : j.items()) {
        if (key == "name" || key == "components" || key == "children") continue;
        if (key == "tag") {
            if (!v.is_string()) return fail("\"tag\" is a text");
            o->tag_ = v.get<std::string>();
        } else if (key == "layer") {
            int layer = -1;
            if (v.is_string()) layer = engine_.project().LayerFromName(v.get<std::string>());
            else if (v.is_number_integer()) layer = v.get<int>();
            if (layer < 0 || layer >= kLayerCount) return fail("unknown layer " + v.dump());
            o->layer_ = layer;
        } else if (key == "active") {
            if (!v.is_boolean()) return fail("\"active\" is true or false");
            o->activeSelf_ = v.get<bool>();
        } else if (key == "position") {
            if (!ReadVec3(v, o->localPosition_)) return fail("\"position\" is [x, y, z]");
        } else if (key == "rotation") {
            Vec3 e;
            if (!ReadVec3(v, e)) return fail("\"rotation\" is [x, y, z] in degrees");
            o->localRotation_ = Quat::FromEuler(e);
        } else if (key == "scale") {
            if (v.is_number()) {
                const float s = v.get<float>();
                o->localScale_ = {s, s, s};
            } else if (!ReadVec3(v, o->localScale_)) {
                return fail("\"scale\" is a number or [x, y, z]");
            }
        } else {
            return fail("unknown key '" + key + "'");
        }
    }
    if (j.contains("components")) {
        if (!j["components"].is_array()) return fail("\"components\" is a list");
        for (const auto& cj : j["components"]) {
            if (!cj.is_object() || !cj.contains("type") || !cj["type"].is_string())
                return fail("every component needs a \"type\"");
            const std::string typeName = cj["type"].get<std::string>();
            const TypeInfo* type = Registry::Find(typeName);
            if (!type) return fail("unknown component '" + typeName + "'");
            auto c = type->create();
            c->object_ = o;
            c->type_ = type;
            c->handle_ = HandleTable::Add(c.get(), HandleKind::Component);
            if (cj.contains("enabled")) {
                if (!cj["enabled"].is_boolean()) return fail(typeName + ".enabled is true or false");
                c->enabled_ = cj["enabled"].get<bool>();
            }
            pending.push_back({o, c.get(), &cj});
            engine_.Attach(*c);
            o->components_.push_back(std::move(c));
        }
    }
    if (j.contains("children")) {
        if (!j["children"].is_array()) return fail("\"children\" is a list");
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
            error = file_ + ": object '" + p.object->Path() + "': " + type.name + "." + key + ": " + why;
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
            Log::Warning(where + ": " + std::to_string(hits) + " objects bear that name (" + all + "); set it in the scene");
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

void SceneLoader::Discard() {
    // Nothing of a refused file ever ran: no step is called, the objects just go.
    for (auto it = created_.rbegin(); it != created_.rend(); ++it) engine_.DestroyNow(*it);
    created_.clear();
}

bool SceneLoader::Stage(const nlohmann::json& scene, std::vector<Object*>& roots, std::string& error) {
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
    auto j = ReadJson(engine_.project().TemplatePath(name), file_, error);
    if (!j) return nullptr;
    asTemplate_ = true;
    std::vector<Pending> pending;
    Object* root = BuildObject(*j, nullptr, pending, error);
    if (root && root->name() != name) {
        error = file_ + ": the template's object must be named '" + name + "'";
        root = nullptr;
    }
    if (!root || !ReadComponents(pending, {root}, error)) {
        Discard();
        return nullptr;
    }
    engine_.templates_.push_back(root);
    return root;
}

}  // namespace engine
