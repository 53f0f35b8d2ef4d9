// SPDX-License-Identifier: MIT
// The whole game in a real window with one pair of hands at a time: the keyboard alone,
// then a gamepad alone (SDL's virtual one). The hands look at the screen as the engine
// holds it, move the focus towards the button they want with the arrows or the d-pad and
// press it, from the first launch through the nickname, the showroom, a purchase, a whole
// local race and back to the menu; the profile they leave is read back by a new launch.
// Every key and button goes into SDL's own queue and comes out through the window.
#include <SDL.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/desktop.h"
#include "engine/ui.h"
#include "tests/support/game_fixture.h"

namespace prueba {
namespace {

namespace fs = std::filesystem;

// What a pair of hands can do.
class Hands {
public:
    virtual ~Hands() = default;
    virtual void Start() {}
    virtual void Move(engine::FocusMove m) = 0;
    virtual void Accept() = 0;
    virtual void Back() = 0;
    virtual void Nitro() = 0;
    virtual void Ability() = 0;
    virtual void Steer(bool left) = 0;
    // Lets go of whatever was held since the last frame.
    virtual void Release() {}
    virtual const char* name() const = 0;
};

void PushKey(SDL_Keycode key) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.state = SDL_PRESSED;
    e.key.keysym.sym = key;
    e.key.keysym.scancode = SDL_GetScancodeFromKey(key);
    ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
    e.type = SDL_KEYUP;
    e.key.state = SDL_RELEASED;
    ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
}

class Keyboard : public Hands {
public:
    void Move(engine::FocusMove m) override {
        switch (m) {
        case engine::FocusMove::Up: PushKey(SDLK_UP); break;
        case engine::FocusMove::Down: PushKey(SDLK_DOWN); break;
        case engine::FocusMove::Left: PushKey(SDLK_LEFT); break;
        case engine::FocusMove::Right: PushKey(SDLK_RIGHT); break;
        default: PushKey(SDLK_TAB); break;
        }
    }
    void Accept() override { PushKey(SDLK_RETURN); }
    void Back() override { PushKey(SDLK_ESCAPE); }
    void Nitro() override { PushKey(SDLK_SPACE); }
    void Ability() override { PushKey(SDLK_e); }
    void Steer(bool left) override { PushKey(left ? SDLK_LEFT : SDLK_RIGHT); }
    const char* name() const override { return "keyboard"; }
};

// A gamepad plugged in while the game runs, as SDL's virtual joystick with the layout of
// a game controller.
class Gamepad : public Hands {
public:
    ~Gamepad() override {
        if (joystick_) SDL_JoystickClose(joystick_);
        if (index_ >= 0) SDL_JoystickDetachVirtual(index_);
    }
    void Start() override {
        SDL_VirtualJoystickDesc desc{};
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        desc.naxes = SDL_CONTROLLER_AXIS_MAX;
        desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        desc.button_mask = (1u << SDL_CONTROLLER_BUTTON_MAX) - 1;
        desc.axis_mask = (1u << SDL_CONTROLLER_AXIS_MAX) - 1;
        desc.name = "Mando de prueba";
        index_ = SDL_JoystickAttachVirtualEx(&desc);
        ASSERT_GE(index_, 0) << SDL_GetError();
        joystick_ = SDL_JoystickOpen(index_);  // its state is set through this
        ASSERT_TRUE(joystick_) << SDL_GetError();
    }
    void Move(engine::FocusMove m) override {
        switch (m) {
        case engine::FocusMove::Up: Hold(SDL_CONTROLLER_BUTTON_DPAD_UP); break;
        case engine::FocusMove::Down: Hold(SDL_CONTROLLER_BUTTON_DPAD_DOWN); break;
        case engine::FocusMove::Left: Hold(SDL_CONTROLLER_BUTTON_DPAD_LEFT); break;
        case engine::FocusMove::Right: Hold(SDL_CONTROLLER_BUTTON_DPAD_RIGHT); break;
        default: Stick(); break;
        }
    }
    void Accept() override { Hold(SDL_CONTROLLER_BUTTON_A); }
    void Back() override { Hold(SDL_CONTROLLER_BUTTON_B); }
    void Nitro() override { Hold(SDL_CONTROLLER_BUTTON_A); }
    void Ability() override { Hold(SDL_CONTROLLER_BUTTON_X); }
    void Steer(bool left) override { Hold(left ? SDL_CONTROLLER_BUTTON_DPAD_LEFT : SDL_CONTROLLER_BUTTON_DPAD_RIGHT); }
    void Release() override {
        for (int b : held_) SDL_JoystickSetVirtualButton(joystick_, b, SDL_RELEASED);
        held_.clear();
        if (stick_) SDL_JoystickSetVirtualAxis(joystick_, SDL_CONTROLLER_AXIS_LEFTY, 0);
        stick_ = false;
    }
    const char* name() const override { return "gamepad"; }

private:
    void Hold(SDL_GameControllerButton b) {
        ASSERT_EQ(SDL_JoystickSetVirtualButton(joystick_, b, SDL_PRESSED), 0) << SDL_GetError();
        held_.push_back(b);
    }
    // The left stick pushed down: the focus moves down, as with the d-pad.
    void Stick() {
        SDL_JoystickSetVirtualAxis(joystick_, SDL_CONTROLLER_AXIS_LEFTY, 32767);
        stick_ = true;
    }
    int index_ = -1;
    SDL_Joystick* joystick_ = nullptr;
    std::vector<int> held_;
    bool stick_ = false;
};

// One thing the hands want done: a button pressed (found by its path on screen), or a
// condition waited for while they play on.
struct Goal {
    std::string button;                         // pressed through the focus
    std::function<bool(engine::Engine&)> done;  // else: until this holds,
    std::function<void(int)> act;               // doing this every third of a second
    std::function<void(engine::Engine&)> then;  // checked once it is reached
};

bool Shown(engine::Engine& e, const char* path) {
    engine::Object* o = e.Find(path);
    return o && o->activeInHierarchy();
}

std::string Focused(engine::Engine& e) {
    const engine::Button* b = e.ui().focused();
    return b ? b->object().Path() : "(none)";
}

class Manos : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::Process().SetEcho(false);
        engine::Log::Process().Take();
        home_ = fs::temp_directory_path() / ("cinco-manos-" + std::to_string(::getpid()));
        fs::remove_all(home_);
        for (const char* v : {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_STATE_HOME"}) {
            const fs::path p = home_ / v;
            fs::create_directories(p);
            setenv(v, p.c_str(), 1);
        }
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        setenv("CINCO_ADS", "nofill", 1);
        setenv("CINCO_PROBE_URL", "http://127.0.0.1:9/", 1);
        setenv("CINCO_PROBE_HTTP_URL", "http://127.0.0.1:9/", 1);
    }
    void TearDown() override { fs::remove_all(home_); }

    fs::path Data() const { return home_ / "XDG_DATA_HOME" / "cinco-carriles"; }
    fs::path Config() const { return home_ / "XDG_CONFIG_HOME" / "cinco-carriles"; }
    fs::path State() const { return home_ / "XDG_STATE_HOME" / "cinco-carriles"; }

    // Plays the goals in a window with those hands; false when one was never reached.
    void Play(Hands& hands, std::vector<Goal> goals) {
        std::size_t at = 0;
        int wait = 0, tries = 0, frame = 0, stuck = 0;
        std::string last;
        bool started = false;
        app::Hands window;
        window.beforeFrame = [&](engine::Engine& e) {
            ++frame;
            hands.Release();
            if (!started) {
                started = true;
                hands.Start();
            }
            if (::testing::Test::HasFatalFailure() || frame > 60 * 300) return false;
            if (at == goals.size()) return false;
            if (wait > 0) {
                --wait;
                return true;
            }
            Goal& g = goals[at];
            if (g.button.empty()) {
                if (g.done(e)) {
                    if (g.then) g.then(e);
                    ++at;
                    return true;
                }
                if (frame % 20 == 0 && g.act) g.act(frame / 20);
                return true;
            }
            engine::Object* target = e.Find(g.button);
            auto* button = target ? target->GetComponent<engine::Button>() : nullptr;
            if (!button || !e.ui().CanFocus(*button)) {
                wait = 5;  // a panel still fading in, or a scene still loading
                if (++tries > 200) {
                    ADD_FAILURE() << hands.name() << ": " << g.button << " never came up in " << e.sceneName() << " ("
                                  << (target ? "shown " + std::to_string(target->activeInHierarchy()) : "none")
                                  << "); the focus is on " << Focused(e);
                    return false;
                }
                return true;
            }
            const engine::Button* focused = e.ui().focused();
            if (focused == button && e.ui().focusShown()) {
                hands.Accept();
                if (g.then) pending_ = g.then;
                ++at;
                tries = stuck = 0;
                wait = 40;  // the panel it opens fades in
                return true;
            }
            // Towards the target, along the axis it lies furthest on.
            wait = 2;
            if (!focused || !e.ui().focusShown()) {
                hands.Move(engine::FocusMove::Down);
                return true;
            }
            if (Focused(e) == last) ++stuck;
            last = Focused(e);
            if (++tries > 60) {
                ADD_FAILURE() << hands.name() << ": the focus never reached " << g.button << "; it is on " << last;
                return false;
            }
            const engine::Vec2 from = e.ui().ScreenRect(focused->object()).Center();
            const engine::Vec2 to = e.ui().ScreenRect(*target).Center();
            const float dx = to.x - from.x, dy = to.y - from.y;
            bool vertical = std::abs(dy) >= std::abs(dx);
            if (stuck % 2) vertical = !vertical;  // blocked that way: try the other axis
            if (vertical)
                hands.Move(dy > 0 ? engine::FocusMove::Up : engine::FocusMove::Down);
            else
                hands.Move(dx > 0 ? engine::FocusMove::Right : engine::FocusMove::Left);
            return true;
        };
        // What a pressed goal checks runs a few frames on, once its panel is up.
        auto inner = window.beforeFrame;
        window.beforeFrame = [&, inner](engine::Engine& e) {
            if (pending_ && wait == 1) {
                pending_(e);
                pending_ = nullptr;
            }
            return inner(e);
        };
        app::Options o;
        o.windowWidth = 640;
        o.windowHeight = 360;
        o.seed = 7;
        ASSERT_EQ(app::RunDesktop(o, nullptr, nullptr, &window), 0);
        EXPECT_EQ(at, goals.size()) << hands.name() << " stopped before its goal " << at << " ("
                                    << (at < goals.size() ? goals[at].button : "") << ") at frame " << frame;
    }

    // From the first launch to the menu after a whole local race.
    std::vector<Goal> FirstLaunchToARaceAndBack() {
        auto menu = [](engine::Engine& e) {
            return e.sceneName() == "Menu" && Shown(e, "Canvas/MenuPrincipal/Jugar") &&
                !Shown(e, "Canvas/PanelSeleccionarNickName");
        };
        // Racing: the nitro whenever it may fire, an ability when one is held, a change of
        // lane now and then.
        auto race = [this](int turn) {
            turn %= 12;
            if (turn == 3 || turn == 9)
                hands_->Steer(turn == 3);
            else if (turn % 2)
                hands_->Ability();
            else
                hands_->Nitro();
        };
        return {
            // Any key of the game skips the opening splash; Return presses it once it has the focus.
            {{},
             [](engine::Engine& e) { return !Shown(e, "Canvas/Intro/Saltar"); },
             [this](int) { hands_->Accept(); },
             {}},
            {"Canvas/PanelSeleccionarNickName/TarjetaApodo/Propuesta2", {}, {}, {}},
            {"Canvas/PanelSeleccionarNickName/TarjetaApodo/ConfirmarNickName", {}, {}, {}},
            // Settings open with the focus in them, and close back to their button.
            {"Canvas/MenuPrincipal/Ajustes",
             {},
             {},
             [](engine::Engine& e) { EXPECT_EQ(Focused(e).rfind("Canvas/PanelAjustes/", 0), 0u) << Focused(e); }},
            // Back is the settings' own close button, and the focus goes back to what
            // opened them.
            {{},
             [](engine::Engine& e) { return !Shown(e, "Canvas/PanelAjustes"); },
             [this](int) { hands_->Back(); },
             [](engine::Engine& e) { EXPECT_EQ(Focused(e), "Canvas/MenuPrincipal/Ajustes"); }},
            {"Canvas/MenuPrincipal/Local", {}, {}, {}},
            {"Canvas/MenuPrincipal/Jugar", {}, {}, {}},
            {"Canvas/SelectorAutos/CuadroAutoParaComprar/Comprar", {}, {}, {}},
            {"Canvas/SelectorAutos/BotonIniciarJuego", {}, {}, {}},
            {{},
             [](engine::Engine& e) { return e.sceneName() == "Juego" && Shown(e, "Canvas/PanelFinDeCarrera"); },
             race,
             {}},
            {"Canvas/PanelFinDeCarrera/TarjetaFin/VolverAlMenuFin", {}, {}, {}},
            {{}, menu, {}, {}},
        };
    }

    void ExpectTheProfileOfARace(const char* hands) {
        SCOPED_TRACE(hands);
        // A new launch reads what the run saved, from where a desktop keeps it.
        ASSERT_TRUE(fs::exists(Data() / "datos.dat"));
        EXPECT_TRUE(fs::exists(Config() / "ajustes.json") || !fs::exists(Data() / "ajustes.json"));
        EXPECT_TRUE(fs::exists(Config() / "controles.json"));
        EXPECT_FALSE(fs::exists(Data() / "controles.json"));
        app::GameSetup setup;
        setup.dataFolder = Data().string();
        setup.configFolder = Config().string();
        setup.fixedStep = true;
        std::string error;
        auto again = app::StartGame(setup, error);
        ASSERT_TRUE(again) << error;
        again->Frame(0);
        const GameManager::Juego& perfil = GameManager::De(*again);
        EXPECT_TRUE(perfil.NickNameYaEstablecido);
        EXPECT_TRUE(perfil.NombrePlayer.has_value());
        EXPECT_TRUE(perfil.AutoDesbloqueado[0]);
        EXPECT_GT(perfil.ValorAuto, 0) << "the first car was bought";
        EXPECT_GT(perfil.ExperienciaPlayer + perfil.NivelPlayer, 0);
        EXPECT_GE(perfil.Monedas, 500);  // the least a finished race pays
    }

    fs::path home_;
    Hands* hands_ = nullptr;
    std::function<void(engine::Engine&)> pending_;
};

TEST_F(Manos, TheKeyboardAlonePlaysFromTheFirstLaunchThroughARaceAndBack) {
    Keyboard keys;
    hands_ = &keys;
    Play(keys, FirstLaunchToARaceAndBack());
    ExpectTheProfileOfARace("keyboard");
    // The run's log is kept with the time of each line.
    std::ifstream log(State() / "cinco-carriles.log");
    std::string first, line;
    ASSERT_TRUE(std::getline(log, first));
    EXPECT_EQ(first.rfind("=== Cinco Carriles ", 0), 0u) << first;
    ASSERT_TRUE(std::getline(log, line));
    EXPECT_THAT(line, ::testing::MatchesRegex("[0-9][0-9]:[0-9][0-9]:[0-9][0-9]\\.[0-9][0-9][0-9] \\[[a-z]+\\] .*"));
    // The window is kept as it was left, for the next launch.
    std::ifstream ventana(Config() / "ventana.json");
    const nlohmann::json place = nlohmann::json::parse(ventana, nullptr, false);
    EXPECT_EQ(place.value("ancho", 0), 640) << place.dump();
    EXPECT_EQ(place.value("alto", 0), 360) << place.dump();
    EXPECT_EQ(place.value("pantallaCompleta", true), false) << place.dump();
}

TEST_F(Manos, AGamepadAlonePlaysFromTheFirstLaunchThroughARaceAndBack) {
    Gamepad pad;
    hands_ = &pad;
    Play(pad, FirstLaunchToARaceAndBack());
    ExpectTheProfileOfARace("gamepad");
}

// The Controles page with the keyboard alone: a key is changed by pressing the new one, a
// key another action had is exchanged and the page says so, the defaults come back, and
// the table the page shows is the one kept in controles.json.
TEST_F(Manos, TheControlsPageChangesAKeyByPressingItAndSwapsAConflict) {
    Keyboard keys;
    hands_ = &keys;
    const std::string fila = "Canvas/PanelAjustes/PanelControlesAjustes/TarjetaControles/";
    auto listening = [](engine::Engine& e) { return e.services().keys && e.services().keys->listening().on; };
    auto aviso = [fila](engine::Engine& e) {
        engine::Object* o = e.Find(fila + "Aviso");
        return o ? o->GetComponent<engine::Label>()->text : std::string();
    };
    auto table = [this] {
        std::ifstream in(Config() / "controles.json");
        return nlohmann::json::parse(in, nullptr, false);
    };
    std::vector<Goal> goals = {
        {{}, [](engine::Engine& e) { return !Shown(e, "Canvas/Intro/Saltar"); }, [this](int) { hands_->Accept(); }, {}},
        {"Canvas/PanelSeleccionarNickName/TarjetaApodo/Propuesta1", {}, {}, {}},
        {"Canvas/PanelSeleccionarNickName/TarjetaApodo/ConfirmarNickName", {}, {}, {}},
        {"Canvas/MenuPrincipal/Ajustes", {}, {}, {}},
        {"Canvas/PanelAjustes/TarjetaAjustes/Controles", {}, {}, {}},
        // Nitro's keys: N, pressed while the page waits for it.
        {fila + "Fila2/Teclas",
         {},
         {},
         [&](engine::Engine& e) { EXPECT_THAT(aviso(e), ::testing::HasSubstr("«Nitro»")) << aviso(e); }},
        {{},
         [&](engine::Engine& e) { return !listening(e); },
         [](int) { PushKey(SDLK_n); },
         [&](engine::Engine&) { EXPECT_EQ(table()["teclado"]["nitro"][0], "N"); }},
        // Left's: D, which was Right's; Right takes Left's arrow in exchange.
        {fila + "Fila0/Teclas", {}, {}, {}},
        {{},
         [&](engine::Engine& e) { return !listening(e); },
         [](int) { PushKey(SDLK_d); },
         [&](engine::Engine& e) {
             EXPECT_THAT(aviso(e), ::testing::HasSubstr("«D» era de «Derecha»")) << aviso(e);
             const auto t = table();
             EXPECT_EQ(t["teclado"]["izquierda"], nlohmann::json::parse(R"(["D", "A"])"));
             EXPECT_EQ(t["teclado"]["derecha"], nlohmann::json::parse(R"(["Right", "Left"])"));
         }},
        {fila + "Restaurar",
         {},
         {},
         [&](engine::Engine&) {
             EXPECT_EQ(table()["teclado"]["izquierda"], nlohmann::json::parse(R"(["Left", "A"])"));
             EXPECT_EQ(table()["teclado"]["nitro"][0], "Up");
         }},
        // Back closes the page and the focus returns to the button that opened it.
        {{},
         [](engine::Engine& e) { return !Shown(e, "Canvas/PanelAjustes/PanelControlesAjustes"); },
         [this](int) { hands_->Back(); },
         [](engine::Engine& e) { EXPECT_EQ(Focused(e), "Canvas/PanelAjustes/TarjetaAjustes/Controles"); }},
    };
    Play(keys, goals);
}

}  // namespace
}  // namespace prueba
