// SPDX-License-Identifier: MIT
#include "app/runner/dump.h"

#include <map>
#include <vector>

#include "Scripts/Caja/Habilidades.h"
#include "Scripts/Carrera/RegistroDeCarrera.h"
#include "app/runner/ads.h"
#include "engine/audio.h"
#include "engine/engine.h"
#include "engine/fields.h"
#include "engine/log.h"
#include "engine/render.h"
#include "engine/tags.h"
#include "engine/ui.h"
#include "platform/link_opener.h"
#include "platform/scripted_network.h"

namespace app {

using namespace engine;

namespace {

// Writes the state of a running engine as one JSON object, for a reader outside the game. Dump
// owns the single JsonWriter and passes it to the helpers, which append in call order, so a helper
// called right after Key has to write exactly one value there. Things that may be missing, such as
// the main camera, the canvas or the race record, become null and keep their key. The state comes
// first; the log, sounds, links and requests are taken out of their holders only when the config
// asks for streams, so such a dump changes what the next one shows.
Component* Live(Engine& e, const TypeInfo& type) {
    // The type's own slot answers first; when there is none, or it gives null, the engine is
    // searched by type.
    if (type.slot)
        if (Component* c = type.slot(e)) return c;
    return e.FindComponent(type);
}

// What the race has come to: its record, or null in a scene that keeps none.
void WriteRecord(Engine& e, JsonWriter& out) {
    const RegistroDeCarrera* r = RegistroActual(e);
    if (!r) {
        out.Null();
        return;
    }
    // The code's number is the index into the name table, so a code must lie inside that table.
    auto name = [](habilidades::Codigo c) { return habilidades::kNombre[static_cast<std::size_t>(c)]; };
    out.BeginObject();
    out.Key("llegadas").BeginArray();
    for (const auto& l : r->llegadas)
        out.BeginObject().Key("nombre").String(l.nombre).Key("lugar").Int(l.lugar).EndObject();
    out.EndArray();
    out.Key("recogidas").BeginArray();
    for (const auto& p : r->recogidas) {
        out.BeginObject().Key("cuadro").Int(static_cast<std::int64_t>(p.cuadro)).Key("ventaja").Int(p.ventaja);
        out.Key("primera").String(name(p.primera)).Key("segunda").String(name(p.segunda));
        out.Key("dada").String(name(p.dada())).EndObject();
    }
    out.EndArray();
    out.Key("golpesAlPlayer").Int(r->golpesAlPlayer).Key("golpesARivales").Int(r->golpesARivales);
    out.Key("usadas").BeginObject();
    // Counts through the codes as plain integers, both ends included, so the codes between these
    // two have to be consecutive. Each one is written even when its count is 0, and a code outside
    // the range does not appear.
    for (std::int32_t c = habilidades::Dinero; c <= habilidades::BloquearControles; ++c)
        out.Key(name(static_cast<habilidades::Codigo>(c))).Int(r->usadas[static_cast<std::size_t>(c)]);
    out.EndObject();
    out.Key("monedas").Int(r->monedas).Key("experiencia").Int(r->experiencia);
    out.EndObject();
}

// What an animation controller's clips drive at this moment, by property.
void WriteValues(JsonWriter& out, const Animator& a) {
    // Adds a key to an object the caller has open, so it must be called before that object's
    // EndObject.
    out.Key("values").BeginObject();
    for (const Animator::Driven& d : a.values()) out.Key(d.property).Float(d.value);
    out.EndObject();
}

// A widget as the canvas sees it: whether it shows, and what applies of its text,
// interactable flag, colour, animation booleans and the values they drive.
void WriteWidget(JsonWriter& out, Object* o) {
    // An empty reference still writes a value, so in an array the widgets after it keep their
    // positions.
    if (!o) {
        out.Null();
        return;
    }
    out.BeginObject().Key("active").Bool(o->activeInHierarchy());
    if (auto* l = o->GetComponent<Label>()) {
        out.Key("text").String(l->text);
        out.Key("color")
            .BeginArray()
            .Float(l->color.r)
            .Float(l->color.g)
            .Float(l->color.b)
            .Float(l->color.a)
            .EndArray();
    }
    if (auto* b = o->GetComponent<Button>()) out.Key("interactable").Bool(b->interactable);
    // Label and Image share the key "color". With both on one object the label's colour wins, and
    // the key is not written twice.
    if (auto* i = o->GetComponent<Image>(); i && !o->GetComponent<Label>())
        out.Key("color")
            .BeginArray()
            .Float(i->color.r)
            .Float(i->color.g)
            .Float(i->color.b)
            .Float(i->color.a)
            .EndArray();
    if (auto* a = o->GetComponent<Animator>()) {
        out.Key("bools").BeginObject();
        for (auto& [k, v] : a->bools) out.Key(k).Bool(v);
        out.EndObject();
        WriteValues(out, *a);
    }
    out.EndObject();
}

// Follows a reference field to an object, going through the component when the field refers to
// one. The address must hold a Handle, and the kind must be one of the two reference kinds. A
// handle that finds nothing gives null, which WriteWidget turns into a JSON null.
Object* TargetObject(FieldKind kind, void* p) {
    const Handle h = *static_cast<Handle*>(p);
    if (kind == FieldKind::ComponentRef) {
        auto* c = static_cast<Component*>(HandleTable::Get(h, HandleKind::Component));
        return c ? &c->object() : nullptr;
    }
    return static_cast<Object*>(HandleTable::Get(h, HandleKind::Object));
}

// Writes references as the widgets they lead to, so that a canvas field shows text and colour in
// place; a field of another kind is written as it is on any object.
void WriteCanvasField(JsonWriter& out, const FieldInfo& f, Component* c) {
    void* p = f.address(c);
    const FieldKind k = f.type.kind;
    if (k != FieldKind::ObjectRef && k != FieldKind::ComponentRef) {
        WriteField(out, f, p);
        return;
    }
    if (!f.type.array) {
        WriteWidget(out, TargetObject(k, p));
        return;
    }
    out.BeginArray();
    // Each element is resolved by itself: three references with the second one empty give a
    // widget, null, and a widget.
    for (std::size_t i = 0; i < f.array.size(p); ++i) WriteWidget(out, TargetObject(k, f.array.element(p, i)));
    out.EndArray();
}

void WriteVec3(JsonWriter& out, Vec3 v) {
    out.BeginArray().Float(v.x).Float(v.y).Float(v.z).EndArray();
}

// Unlike WriteWidget this takes no null: its callers pass objects met while walking the scene.
void WriteObject(JsonWriter& out, Object* o) {
    out.BeginObject();
    out.Key("active").Bool(o->activeInHierarchy());
    out.Key("position");
    WriteVec3(out, o->position());
    out.Key("layer").Int(o->layer());
    out.Key("tag").String(o->tag());
    out.Key("fields").BeginObject();
    for (auto& c : o->components()) {
        // Leaves out a component whose handle no longer resolves, and one whose type lists no
        // fields. The second test also applies to an Animator, whose values are written further
        // down in this loop.
        if (!HandleTable::Get(c->handle(), HandleKind::Component) || c->type().fields.empty()) continue;
        out.Key(c->type().name).BeginObject();
        for (const FieldInfo& f : c->type().fields) {
            out.Key(f.name);
            WriteField(out, f, f.address(c.get()));
        }
        // Compares the addresses of the type descriptions, so only a component whose exact type is
        // Animator matches, which is what makes the cast valid.
        if (&c->type() == &TypeOf<Animator>()) WriteValues(out, static_cast<const Animator&>(*c));
        out.EndObject();
    }
    out.EndObject();
    out.EndObject();
}

}  // namespace

// The engine is not const because taking the streams alters it. The links and network pointers of
// the config may be null.
std::string Dump(Engine& e, const DumpConfig& config) {
    JsonWriter out;
    out.BeginObject();
    out.Key("frame").Int(static_cast<std::int64_t>(e.frameCount()));
    out.Key("time").Double(e.time());
    out.Key("scene").String(e.sceneName());
    out.Key("timeScale").Float(e.timeScale());
    out.Key("fov");
    if (Camera* cam = Camera::Main(e))
        out.Float(cam->fieldOfView);
    else
        out.Null();

    // The names over the cars as a window of the ui's size shows them.
    out.Key("tags").BeginArray();
    for (const TagPlace& t : TagsInView(e, e.ui().screen())) {
        out.BeginObject().Key("text").String(t.label->text).Key("shown").String(t.shown);
        out.Key("own").Bool(t.label->own);
        out.Key("box").BeginArray().Float(t.box.x).Float(t.box.y).Float(t.box.w).Float(t.box.h).EndArray();
        out.Key("pixels").Float(t.pixels).Key("alpha").Float(t.alpha).EndObject();
    }
    out.EndArray();
    // What is heard: the mute, each group's volume, and the looping sounds that play.
    out.Key("audio").BeginObject();
    out.Key("paused").Bool(e.audio().paused());
    out.Key("effects").Float(e.audio().volume(AudioGroup::Effects));
    out.Key("music").Float(e.audio().volume(AudioGroup::Music));
    out.Key("loops").BeginArray();
    for (const Audio::Loop& l : e.audio().loops()) {
        out.BeginObject().Key("name").String(l.name).Key("clip").String(l.clip);
        // Every group other than Music is written as "effects", so a new group would need its own
        // case here.
        out.Key("group").String(l.group == AudioGroup::Music ? "music" : "effects");
        out.Key("volume").Float(l.tone.volume).Key("pitch").Float(l.tone.pitch);
        out.Key("pan").Float(l.tone.pan).Key("grit").Float(l.tone.grit).EndObject();
    }
    out.EndArray().EndObject();

    out.Key("profile").BeginObject();
    // A class name the registry does not know leaves the profile an empty object, whereas the
    // canvas becomes null in that case.
    if (const TypeInfo* t = Registry::Find(config.profileClass))
        for (const FieldInfo& f : t->globals) {
            out.Key(f.name);
            // These are the type's globals and belong to no component, so their address is asked
            // of the engine.
            WriteField(out, f, f.inGame(e));
        }
    out.EndObject();

    out.Key("canvas");
    const TypeInfo* canvasType = Registry::Find(config.canvasClass);
    Component* canvas = canvasType ? Live(e, *canvasType) : nullptr;
    if (canvas) {
        out.BeginObject();
        // The fields are those of the component found, through its own type, and not those of the
        // type looked up by name.
        for (const FieldInfo& f : canvas->type().fields) {
            out.Key(f.name);
            WriteCanvasField(out, f, canvas);
        }
        out.EndObject();
    } else {
        out.Null();
    }

    // The focus of the keys and the gamepad, and whether its ring shows.
    out.Key("focus").BeginObject().Key("button");
    if (const engine::Button* b = e.ui().focused())
        out.String(b->object().Path());
    else
        out.Null();
    out.Key("shown").Bool(e.ui().focusShown()).EndObject();
    out.Key("carrera");
    WriteRecord(e, out);

    // Objects by name, in scene order; several of one name become an array.
    std::vector<std::string> order;
    // The map groups the objects but sorts by name, so the vector beside it keeps the order in
    // which names were first met. Objects A, B, A give the order A, B, with two objects listed
    // under A.
    std::map<std::string, std::vector<Object*>> byName;
    e.ForEachObject([&](Object* o) {
        auto& list = byName[o->name()];
        // Must come before the push below: an empty list is the sign that the name is new.
        if (list.empty()) order.push_back(o->name());
        list.push_back(o);
        return false;
    });
    out.Key("objects").BeginObject();
    for (const std::string& name : order) {
        const auto& list = byName[name];
        out.Key(name);
        // The shape depends on the count: a single object is written bare, and a reader has to
        // accept both forms under a name.
        if (list.size() == 1) {
            WriteObject(out, list[0]);
        } else {
            out.BeginArray();
            for (Object* o : list) WriteObject(out, o);
            out.EndArray();
        }
    }
    out.EndObject();

    if (!config.streams) {  // the state alone: the streams stay for the next dump
        // Ads are written on both paths. This one ends before the keys log, sounds, links and
        // requests, which are then absent and not empty.
        WriteAds(out, e);
        out.EndObject();
        return out.Take();
    }
    out.Key("log").BeginArray();
    for (const LogLine& l : e.log().Take())
        out.BeginObject().Key("level").String(LevelName(l.level)).Key("text").String(l.text).EndObject();
    out.EndArray();
    out.Key("sounds").BeginArray();
    for (const std::string& s : e.audio().TakePlayed()) out.String(s);
    out.EndArray();
    WriteAds(out, e);
    out.Key("links").BeginArray();
    // Without a link recorder the array is still written, empty; the requests below follow the
    // same rule.
    if (config.links)
        for (const std::string& address : config.links->Take()) out.String(address);
    out.EndArray();
    out.Key("requests").BeginArray();
    if (config.network)
        for (const auto& r : config.network->TakeRequests()) {
            out.BeginObject().Key("address").String(r.address).Key("frame").Int(static_cast<std::int64_t>(r.frame));
            out.Key("outcome").String(r.outcome);
            // The key "error" exists only for the outcome "failed", so a reader must not expect it
            // on other requests.
            if (r.outcome == "failed") out.Key("error").String(r.error);
            out.EndObject();
        }
    out.EndArray();
    out.EndObject();
    return out.Take();
}

}  // namespace app
