// SPDX-License-Identifier: MIT
#include "app/runner/simulator.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <fstream>
#include <map>
#include <ostream>
#include <random>
#include <sstream>
#include <functional>
#include <thread>

#include <nlohmann/json.hpp>

#include "Scripts/Caja/Habilidades.h"
#include "Scripts/Canvas/NitroUIScript.h"
#include "Scripts/Carrera/RegistroDeCarrera.h"
#include "Scripts/GameManager.h"
#include "Scripts/Obstaculos/SpawnObstaculos.h"
#include "Scripts/Player/PlayerController.h"
#include "app/runner/driver.h"
#include "app/runner/game.h"
#include "app/runner/headless.h"
#include "app/runner/words.h"
#include "engine/audio.h"
#include "engine/fields.h"
#include "engine/log.h"
#include "engine/reflect.h"
#include "engine/ui.h"

namespace app {

using nlohmann::json;

namespace {

const char* const kPilots[] = {"quieto", "azar", "cazacajas", "esquivador", "experto"};
enum class PilotKind { Quieto, Azar, Cazacajas, Esquivador, Experto };  // in the order of kPilots
// The abilities a box gives, in the order of their codes, and the rows of the rivals'
// lead the summary keeps: 0 or less, 1, 2, 3 or more.
constexpr int kKinds = 4;
constexpr int kLeads = 4;
std::string_view KindName(int k) {
    return habilidades::kNombre[static_cast<std::size_t>(k + 1)];
}
int Odds(int lead, int k) {
    return habilidades::PorcentajeDada(lead, static_cast<habilidades::Codigo>(k + 1));
}
constexpr int kRaceSeconds = 240;  // a race not over by then counts as unfinished

// One race's tally. Every number is a count, so that summaries add up exactly.
struct Race {
    int place = 0;                      // the player's; 0: not finished
    std::map<std::string, int> places;  // each car's place by its name
    int drawn[kLeads][kKinds] = {};     // abilities held, by lead and kind
    int hits = 0, shields = 0, nitros = 0;
    int coins = 0, experience = 0;
};

// The pilot's wish for the lane: -1 left, +1 right, 0 stay.
class Pilot {
public:
    // The kind told once, by its name; every frame asks it.
    Pilot(std::string_view kind, std::uint64_t seed)
        : kind_(static_cast<PilotKind>(std::find(std::begin(kPilots), std::end(kPilots), kind) - std::begin(kPilots))),
          random_(seed) {}
    int Steer(engine::Engine& e, PlayerController& car);
    // The expert fires the nitro the frame the bar is full and any ability the frame it
    // has one; the others leave the nitro alone and fire abilities on their steering beat.
    bool Expert() const { return kind_ == PilotKind::Experto; }

private:
    // The expert: out of an obstacle's way to the nearer clear lane, else towards the
    // nearest box along lanes that are clear, else where it is.
    int SteerExpert(engine::Engine& e, PlayerController& car);
    // The nearest box ahead, or the nearest obstacle ahead in the car's lane: how far
    // ahead and how far to the side; none within `range`: `range`.
    engine::Vec3 Nearest(engine::Engine& e, const engine::Object& car, bool boxes, float range);
    int Either(int lane) { return lane <= 0 ? 1 : lane >= 4 ? -1 : random_() % 2 ? -1 : 1; }
    PilotKind kind_;
    std::mt19937_64 random_;
};

engine::Vec3 Pilot::Nearest(engine::Engine& e, const engine::Object& car, bool boxes, float range) {
    engine::Vec3 best{0, 0, range};
    const engine::Vec3 me = car.position();
    auto note = [&](engine::Object& o) {
        if (!o.activeInHierarchy()) return;
        const engine::Vec3 p = o.position();
        const float ahead = p.z - me.z, side = p.x - me.x;
        if (ahead < 0 || ahead >= best.z || (!boxes && std::abs(side) > 1.0f)) return;
        best = {side, 0, ahead};
    };
    if (!boxes) {
        if (SpawnObstaculos* s = SpawnObstaculos::De(e).spawnObstaculos.get())
            for (const auto& o : s->Obstaculos)
                if (o) note(*o);
        return best;
    }
    e.ForEachObject([&](engine::Object* o) {
        for (auto& c : o->components())
            if (c->type().name == "CajaScript") note(*o);
        return false;
    });
    return best;
}

int Pilot::Steer(engine::Engine& e, PlayerController& car) {
    const int lane = car.carril();
    if (kind_ == PilotKind::Quieto) return 0;
    if (kind_ == PilotKind::Azar) {
        const auto roll = random_() % 10;
        return roll == 0 ? -1 : roll == 1 ? 1 : 0;
    }
    if (kind_ == PilotKind::Cazacajas) {
        const engine::Vec3 box = Nearest(e, car.object(), true, 60);
        return box.z >= 60 || std::abs(box.x) < 1.0f ? 0 : box.x < 0 ? -1 : 1;
    }
    if (kind_ == PilotKind::Experto) return SteerExpert(e, car);
    const engine::Vec3 obstacle = Nearest(e, car.object(), false, 30);  // esquivador
    return obstacle.z >= 30 ? 0 : Either(lane);
}

int Pilot::SteerExpert(engine::Engine& e, PlayerController& car) {
    constexpr float kSee = 34;       // metres ahead an obstacle is looked at: 1.5 s of road
    constexpr float kBeside = 2.5f;  // one this far behind still blocks a lane change
    constexpr int kLanes = static_cast<int>(PlayerController::kCarriles.size());
    const int lane = car.carril();
    const engine::Vec3 me = car.object().position();
    auto laneOf = [](float x) {
        int best = 0;
        for (int i = 1; i < kLanes; ++i)
            if (std::abs(x - PlayerController::kCarriles[static_cast<std::size_t>(i)]) <
                std::abs(x - PlayerController::kCarriles[static_cast<std::size_t>(best)]))
                best = i;
        return best;
    };
    // How far ahead the nearest obstacle lies in each lane; kSee: none in sight.
    std::array<float, PlayerController::kCarriles.size()> clear;
    clear.fill(kSee);
    if (SpawnObstaculos* s = SpawnObstaculos::De(e).spawnObstaculos.get())
        for (const auto& o : s->Obstaculos) {
            if (!o || !o->activeInHierarchy()) continue;
            const engine::Vec3 p = o->position();
            const float ahead = p.z - me.z;
            if (ahead < -kBeside || ahead >= kSee) continue;
            float& c = clear[static_cast<std::size_t>(laneOf(p.x))];
            c = std::min(c, std::max(ahead, 0.0f));
        }
    auto at = [&](int l) { return clear[static_cast<std::size_t>(l)]; };
    constexpr float kDanger = 26;  // nearer than this, an obstacle in the lane is dodged
    if (at(lane) < kDanger) {
        int best = 0;
        float room = at(lane);
        for (int step : {-1, 1})
            if (lane + step >= 0 && lane + step < kLanes && at(lane + step) > room) {
                room = at(lane + step);
                best = step;
            }
        if (best == 0 && at(lane) < kDanger) best = Either(lane);
        return best;
    }
    const engine::Vec3 box = Nearest(e, car.object(), true, 60);
    if (box.z >= 60) return 0;
    const int want = laneOf(me.x + box.x);
    if (want == lane) return 0;
    const int step = want < lane ? -1 : 1;
    return at(lane + step) >= kDanger ? step : 0;
}

// One race from a new profile: the menu as a player goes through it, then the pilot until
// every car is home.
Race RunRace(const std::string& assets, std::uint64_t seed, const std::string& pilotKind) {
    Race race;
    HeadlessWorld mundo;
    engine::MemoryStorage memory;
    GameSetup setup;
    setup.assetsDir = assets;
    setup.dataFolder = "simulacion";
    setup.storage = &memory;
    setup.seed = seed;
    setup.fixedStep = true;
    mundo.Lend(setup);
    std::string error;
    auto e = StartGame(setup, error);
    if (!e) {
        race.place = -1;
        return race;
    }
    std::ostream quiet(nullptr);
    DumpConfig config;
    mundo.Show(config);
    Driver driver(*e, quiet, config);
    for (const char* line :
         {"frames 1", "press SaltarIntro", "press SeleccionarNombrePlayer 0", "press GuardarNombreSeleccionado",
          "press GMEstablecerOnline false", "press @Canvas/MenuPrincipal/Jugar", "press MostrarAuto 0",
          "press GMComprarAuto", "press GMIniciarJuego", "frames 2"})
        driver.RunLine(line, 0);
    // The game's slots, looked up once: each is the engine's own for its whole life.
    PlayerController::Juego& player = PlayerController::De(*e);
    NitroUIScript::Juego& nitro = NitroUIScript::De(*e);
    // The race's own record, read after every frame and every press.
    std::size_t arrivals = 0, pickups = 0;
    bool holding = false;
    auto note = [&] {
        const RegistroDeCarrera* record = RegistroActual(*e);
        if (!record) return;
        for (; arrivals < record->llegadas.size(); ++arrivals)
            race.places[record->llegadas[arrivals].nombre] = record->llegadas[arrivals].lugar;
        for (; pickups < record->recogidas.size(); ++pickups) {
            // Of two boxes taken in one frame the button holds the second's ability only.
            const auto& r = record->recogidas;
            if (pickups + 1 < r.size() && r[pickups + 1].cuadro == r[pickups].cuadro) continue;
            ++race.drawn[std::clamp(r[pickups].ventaja, 0, kLeads - 1)][r[pickups].dada() - 1];
            holding = true;
        }
        race.hits = record->golpes();
        race.shields = record->usadas[habilidades::Escudo];
        race.nitros = record->usadas[habilidades::Nitro];
        race.coins = record->monedas;
        race.experience = record->experiencia;
    };
    Pilot pilot(pilotKind, seed ^ 0x9e3779b97f4a7c15ull);
    for (int frame = 0; frame < kRaceSeconds * 60; ++frame) {
        driver.Advance(1);
        note();
        // The sounds the race plays are not kept. What it says to people stays in the log's
        // bounded ring, each new line written over the oldest in the room that one had.
        e->audio().TakePlayed();
        PlayerController* car = player.playerController.get();
        if (!car) break;
        if (pilot.Expert()) {
            if (NitroUIScript* bar = nitro.nitroUIScript.get(); bar && bar->BarraLlena)
                e->ui().Press("RivalesManagerNitroParaPlayer", nullptr, nullptr);
        }
        if (frame % 6 == 0 || (pilot.Expert() && holding)) {
            // Every pilot fires what it holds at once, the expert the frame it has it.
            if (holding && e->ui().Press("UsarHabilidad", nullptr, nullptr) == engine::PressResult::Pressed)
                holding = false;
            note();
        }
        if (frame % 6 == 0) {
            const int steer = pilot.Steer(*e, *car);
            if (steer)
                e->ui().Press(steer < 0 ? "PlayerControllerMoverIzquerda" : "PlayerControllerMoverDerecha", nullptr,
                              nullptr);
        }
        if (race.places.size() >= 5) break;
    }
    if (auto it = race.places.find("Player"); it != race.places.end()) race.place = it->second;
    return race;
}

// These keys are the message from the child to the parent, and Add reads them by name, so a key
// renamed here must be renamed there.
json RaceJson(const Race& r) {
    json j;
    j["lugar"] = r.place;
    j["lugares"] = r.places;
    json drawn = json::array();
    for (const auto& row : r.drawn) drawn.push_back(std::vector<int>(std::begin(row), std::end(row)));
    j["habilidades"] = drawn;
    j["golpes"] = r.hits;
    j["escudos"] = r.shields;
    j["nitros"] = r.nitros;
    j["monedas"] = r.coins;
    j["experiencia"] = r.experience;
    return j;
}

void Bump(json& slot, std::int64_t by) {
    slot = (slot.is_number() ? slot.get<std::int64_t>() : 0) + by;
}

// Adds a race (or a whole summary's tallies) to the tallies.
void Add(json& t, const json& r, std::int64_t races) {
    auto add = [&](const std::string& key, std::int64_t v) { Bump(t[key], v); };
    add("carreras", races);
    for (const char* k : {"golpes", "escudos", "nitros", "monedas", "experiencia"}) add(k, r.at(k).get<std::int64_t>());
    for (int l = 0; l < kLeads; ++l)
        for (int k = 0; k < kKinds; ++k) Bump(t["habilidades"][l][k], r.at("habilidades")[l][k].get<std::int64_t>());
    for (const auto& [key, value] : r.at("lugares").items()) {
        // A race gives a car its place; a summary gives a car its counts by place.
        if (value.is_number()) {
            const std::string place = std::to_string(value.get<int>());
            Bump(t["lugares"][key][place], 1);
        } else {
            for (const auto& [place, n] : value.items()) Bump(t["lugares"][key][place], n.get<std::int64_t>());
        }
    }
    for (const char* k : {"porMonedas", "porExperiencia"}) {
        if (r.contains(k)) {
            for (const auto& [v, n] : r.at(k).items()) Bump(t[k][v], n.get<std::int64_t>());
        }
    }
    if (r.contains("lugar")) {  // one race, not a sum of them
        const std::string c = std::to_string(r.at("monedas").get<int>()),
                          x = std::to_string(r.at("experiencia").get<int>());
        Bump(t["porMonedas"][c], 1);
        Bump(t["porExperiencia"][x], 1);
    }
}

// The races expected to gather `goal` from races that each bring a value by the
// histogram, where `surplus` tells whether what goes past a step is kept.
double RacesToGather(const json& histogram, std::int64_t goal) {
    std::vector<std::pair<std::int64_t, double>> p;
    double total = 0;
    for (const auto& [v, n] : histogram.items()) total += n.get<double>();
    if (total <= 0) return -1;
    double stay = 0;
    for (const auto& [v, n] : histogram.items()) {
        const std::int64_t value = std::stoll(v);
        if (value <= 0)
            stay += n.get<double>() / total;
        else
            p.push_back({value, n.get<double>() / total});
    }
    if (p.empty()) return -1;
    // E(r): the races still expected with r missing; E(r <= 0) = 0.
    std::vector<double> expected(static_cast<std::size_t>(goal) + 1, 0);
    for (std::int64_t r = 1; r <= goal; ++r) {
        double sum = 1;
        for (auto [v, q] : p) sum += q * (r - v > 0 ? expected[static_cast<std::size_t>(r - v)] : 0);
        expected[static_cast<std::size_t>(r)] = sum / (1 - stay);
    }
    return expected[static_cast<std::size_t>(goal)];
}

json Summary(const json& t, const std::string& pilot, std::uint64_t seed, std::int64_t from, std::int64_t to) {
    json s;
    s["formato"] = 1;
    s["version"] = CINCO_VERSION;
    s["piloto"] = pilot;
    s["semilla"] = seed;
    s["tramos"] = json::array({json::array({from, to})});
    s["cuentas"] = t;
    const double races = std::max<double>(1, t.value("carreras", 0ll));
    json& r = s["resultados"];
    const json places = t.value("lugares", json::object());
    for (const auto& [car, byPlace] : places.items())
        for (const auto& [place, n] : byPlace.items()) r["lugares"][car][place] = n.get<double>() / races;
    for (int l = 0; l < kLeads; ++l) {
        double row = 0;
        for (int k = 0; k < kKinds; ++k) row += t["habilidades"][l][k].get<double>();
        const std::string lead = l == 0 ? "0" : l == kLeads - 1 ? std::to_string(l) + "+" : std::to_string(l);
        r["habilidadesPorVentaja"][lead]["cajas"] = row;
        for (int k = 0; k < kKinds; ++k) {
            const double seen = row > 0 ? 100 * t["habilidades"][l][k].get<double>() / row : 0;
            const int odds = Odds(l, k);
            r["habilidadesPorVentaja"][lead][std::string(KindName(k))] = {
                {"visto", seen}, {"juego", odds}, {"diferencia", row > 0 ? seen - odds : 0}};
        }
    }
    for (const char* k : {"golpes", "escudos", "nitros", "monedas", "experiencia"})
        r[std::string(k) + "PorCarrera"] = t.value(k, 0ll) / races;
    // The showroom's cars cost 0, 750, 1500, ... : all nineteen, 750 * (0 + 1 + ... + 18).
    const std::int64_t allCars =
        std::int64_t{GameManager::kAumentoPrecioAuto} * (kNumeroDeAutos - 1) * kNumeroDeAutos / 2;
    r["carrerasParaTodosLosAutos"] = RacesToGather(t.value("porMonedas", json::object()), allCars);
    // A level is 900 of experience, and what a race brings past it is lost.
    const double perLevel = RacesToGather(t.value("porExperiencia", json::object()), GameManager::kExperienciaPorNivel);
    r["carrerasParaNivel99"] = perLevel < 0 ? -1 : perLevel * (GameManager::kNivelMaximo - 1);
    return s;
}

void WriteCsv(const json& s, std::ostream& out) {
    out << "seccion,clave,valor\n";
    std::function<void(const std::string&, const json&)> walk = [&](const std::string& path, const json& j) {
        if (j.is_object()) {
            for (const auto& [k, v] : j.items()) walk(path.empty() ? k : path + "/" + k, v);
        } else if (j.is_array() && path.rfind("tramos", 0) != 0) {
            for (std::size_t i = 0; i < j.size(); ++i) walk(path + "/" + std::to_string(i), j[i]);
        } else {
            const auto slash = path.find('/');
            out << path.substr(0, slash) << "," << (slash == std::string::npos ? "" : path.substr(slash + 1)) << ","
                << j.dump() << "\n";
        }
    };
    walk("", s.at("resultados"));
}

bool WriteOutputs(const json& s, const std::string& base, std::ostream& err) {
    std::ofstream j(base + ".json"), c(base + ".csv");
    if (!j || !c) {
        err << "cinco-carriles: cannot write " << base << ".json and " << base << ".csv\n";
        return false;
    }
    j << s.dump(2) << "\n";
    WriteCsv(s, c);
    return true;
}

void PrintSummary(const json& s, std::ostream& out) {
    const json& r = s.at("resultados");
    out << "carreras " << s.at("cuentas").value("carreras", 0ll) << ", piloto " << s.at("piloto").get<std::string>()
        << "\n";
    if (r.contains("lugares") && r["lugares"].contains("Player"))
        for (const auto& [place, share] : r["lugares"]["Player"].items())
            out << "  lugar " << place << ": " << 100 * share.get<double>() << " %\n";
    out << "  monedas por carrera " << r.at("monedasPorCarrera") << ", experiencia por carrera "
        << r.at("experienciaPorCarrera") << "\n";
    out << "  carreras para los 19 autos " << r.at("carrerasParaTodosLosAutos") << ", para el nivel 99 "
        << r.at("carrerasParaNivel99") << "\n";
}

int Merge(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    std::string base = "simulacion";
    std::vector<std::string> files;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--salida" && i + 1 < args.size())
            base = args[++i];
        else
            files.push_back(args[i]);
    }
    if (files.empty()) {
        err << "cinco-carriles: simular unir needs the summaries to merge\n";
        return 2;
    }
    json tallies = json::object(), spans = json::array();
    std::string pilot;
    std::uint64_t seed = 0;
    for (const std::string& f : files) {
        std::ifstream in(f);
        json s = json::parse(in, nullptr, false);
        if (s.is_discarded() || !s.is_object() || s.value("formato", 0) != 1 || !s.contains("cuentas") ||
            !s.contains("tramos")) {
            err << "cinco-carriles: '" << f << "' is not a summary of simular\n";
            return 2;
        }
        try {
            if (!pilot.empty() && (s.at("piloto") != pilot || s.at("semilla") != seed)) {
                err << "cinco-carriles: '" << f << "' was run with another pilot or seed\n";
                return 2;
            }
            pilot = s.at("piloto");
            seed = s.at("semilla");
            Add(tallies, s.at("cuentas"), s.at("cuentas").at("carreras").get<std::int64_t>());
            for (const auto& span : s.at("tramos")) spans.push_back(span);
        } catch (const json::exception& x) {
            err << "cinco-carriles: '" << f << "' is not a summary of simular: " << x.what() << "\n";
            return 2;
        }
    }
    std::vector<std::pair<std::int64_t, std::int64_t>> sorted;
    for (const auto& span : spans) sorted.push_back({span[0].get<std::int64_t>(), span[1].get<std::int64_t>()});
    std::sort(sorted.begin(), sorted.end());
    for (std::size_t i = 1; i < sorted.size(); ++i)
        if (sorted[i].first < sorted[i - 1].second) {
            err << "cinco-carriles: the summaries share races " << sorted[i].first << " to " << sorted[i - 1].second
                << "\n";
            return 2;
        }
    json s = Summary(tallies, pilot, seed, 0, 0);
    // Adjacent spans join into one, so that halves merge into what the whole run wrote.
    json joined = json::array();
    for (auto [a, b] : sorted) {
        if (!joined.empty() && joined.back()[1].get<std::int64_t>() == a)
            joined.back()[1] = b;
        else
            joined.push_back(json::array({a, b}));
    }
    s["tramos"] = joined;
    if (!WriteOutputs(s, base, err)) return 1;
    PrintSummary(s, out);
    return 0;
}

}  // namespace

int Simulate(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    if (!args.empty() && args[0] == "unir") return Merge({args.begin() + 1, args.end()}, out, err);
    std::int64_t races = -1, from = 0, to = -1;
    std::uint64_t seed = 0;
    int workers = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    std::string pilot, base = "simulacion", assets;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (i + 1 >= args.size()) {
            err << "cinco-carriles: simular: " << a << " needs a value\n";
            return 2;
        }
        const std::string& v = args[++i];
        bool ok = true;
        if (a == "--carreras")
            ok = ReadNumber(v, races) && races >= 0;
        else if (a == "--semilla")
            ok = ReadNumber(v, seed);
        else if (a == "--desde")
            ok = ReadNumber(v, from) && from >= 0;
        else if (a == "--hasta")
            ok = ReadNumber(v, to) && to >= 0;
        else if (a == "--hilos")
            ok = ReadNumber(v, workers) && workers > 0 && workers <= 1024;
        else if (a == "--salida")
            base = v;
        else if (a == "--assets")
            assets = v;
        else if (a == "--piloto") {
            pilot = v;
            ok = std::find(std::begin(kPilots), std::end(kPilots), v) != std::end(kPilots);
        } else {
            err << "cinco-carriles: simular: unknown option '" << a << "'\n";
            return 2;
        }
        if (!ok) {
            err << "cinco-carriles: simular: " << a << " does not take '" << v << "'\n";
            return 2;
        }
    }
    if (races < 0 || pilot.empty()) {
        err << "cinco-carriles: simular needs --carreras N and --piloto quieto|azar|cazacajas|esquivador|experto\n";
        return 2;
    }
    if (to < 0) to = races;
    if (from > to || to > races) {
        err << "cinco-carriles: simular: --desde and --hasta must lie within 0 and --carreras\n";
        return 2;
    }

    // Every file read and checked once, here: each race's start builds from what was checked.
    if (std::string error; !CheckGameData(assets, error)) {
        err << "cinco-carriles: " << error << "\n";
        return 1;
    }
    // `workers` game threads, each racing the next race not yet taken, back to back, into
    // tallies of its own; the tallies are whole-number counts, so adding them up gives
    // the same summary whatever thread ran which race.
    json tallies = json::object();
    tallies["carreras"] = 0;
    for (int l = 0; l < kLeads; ++l) tallies["habilidades"][l] = json::array({0, 0, 0, 0});
    struct Worker {
        json tallies = json::object();
        std::int64_t races = 0, unfinished = 0;
        std::int64_t failed = -1;  // the first race that could not run
    };
    const std::int64_t count = to - from;
    workers = static_cast<int>(std::clamp<std::int64_t>(count, 1, workers));
    std::vector<Worker> done(static_cast<std::size_t>(workers));
    std::atomic<std::int64_t> next{from};
    std::atomic<bool> stop{false};
    auto work = [&](Worker& w) {
        for (std::int64_t race; !stop && (race = next++) < to;) {
            const json r = RaceJson(RunRace(assets, seed + static_cast<std::uint64_t>(race), pilot));
            if (r.at("lugar").get<int>() < 0) {
                w.failed = race;
                stop = true;
                return;
            }
            w.unfinished += r.at("lugar").get<int>() == 0;
            Add(w.tallies, r, 1);
            ++w.races;
        }
    };
    std::vector<std::thread> threads;
    for (int i = 1; i < workers; ++i) threads.emplace_back(work, std::ref(done[static_cast<std::size_t>(i)]));
    work(done[0]);
    for (std::thread& t : threads) t.join();
    std::int64_t unfinished = 0;
    for (const Worker& w : done) {
        if (w.failed >= 0) {
            err << "cinco-carriles: race " << w.failed << " (seed " << seed + static_cast<std::uint64_t>(w.failed)
                << ") failed\n";
            return 1;
        }
        if (w.races == 0) continue;
        Add(tallies, w.tallies, w.races);
        unfinished += w.unfinished;
    }
    const json s = Summary(tallies, pilot, seed, from, to);
    if (!WriteOutputs(s, base, err)) return 1;
    PrintSummary(s, out);
    if (unfinished) err << "cinco-carriles: " << unfinished << " races were not over after " << kRaceSeconds << " s\n";
    return 0;
}

}  // namespace app
