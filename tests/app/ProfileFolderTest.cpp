// SPDX-License-Identifier: MIT
// The profile's folder as a hostile user or a failing machine leaves it: whatever stands
// under the profile's name, the game starts, never waits on it, never loses a file a
// later launch could read, and tells the player what it did.
#include "tests/support/game_fixture.h"

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>

#include "Scripts/Canvas/AvisoPartidaDanada.h"
#include "Scripts/CargarYGuardar/FormatoBinario.h"
#include "platform/file_storage.h"

namespace prueba {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using Fault = platform::FileStorage::Fault;

class CarpetaHostil : public GameTest {
protected:
    void TearDown() override {
        if (socket_ >= 0) ::close(socket_);
        GameTest::TearDown();
    }
    void WriteBytes(const fs::path& path, const std::vector<std::uint8_t>& bytes) {
        fs::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    std::vector<std::uint8_t> ReadBytes(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    static DatosAGuardar Profile(int monedas) {
        DatosAGuardar d;
        d.Monedas = monedas;
        d.CalidadGrafica = 1;
        d.NivelPlayer = 3;
        d.ExperienciaPlayer = 900;
        d.NickNameYaEstablecido = true;
        d.NombrePlayer = "Ana";
        return d;
    }
    // A socket bound at `path`, from inside its folder: a socket's address is short, the
    // scratch folder's path need not be.
    void Socket(const fs::path& path) {
        socket_ = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un at{};
        at.sun_family = AF_UNIX;
        const std::string name = path.filename().string();
        ASSERT_LT(name.size(), sizeof at.sun_path);
        std::strncpy(at.sun_path, name.c_str(), sizeof at.sun_path - 1);
        const fs::path here = fs::current_path();
        fs::current_path(path.parent_path());
        const int bound = ::bind(socket_, reinterpret_cast<sockaddr*>(&at), sizeof at);
        fs::current_path(here);
        ASSERT_EQ(bound, 0) << std::strerror(errno);
    }
    engine::Object* NoticePanel() { return E().Find("Canvas/PartidaDanada/PanelPartidaDanada"); }
    std::string NoticeText() {
        engine::Object* t = E().Find("Canvas/PartidaDanada/PanelPartidaDanada/TarjetaPartidaDanada/TextoPartidaDanada");
        auto* l = t ? t->GetComponent<engine::Label>() : nullptr;
        return l ? l->text : "";
    }
    int socket_ = -1;
};

// Every odd thing that can stand in the profile's place, in one table. What each row
// means for the player is in the README's section on the profile.
TEST_F(CarpetaHostil, WhateverStandsInItsPlace) {
    struct Row {
        const char* name;
        std::function<void()> make;
        Fault fault = Fault::None;
        bool folderRefused = false;                      // the front ends stop with exit 1
        fs::file_type aside = fs::file_type::not_found;  // what datos.dat.dañado is, if kept aside
        int coins = 0;                                   // loaded at launch
        bool saves = true;                               // a save reaches the disk
    };
    const fs::path datos = profile_ / "datos.dat";
    const Row rows[] = {
        {"a named pipe",
         [&] {
             fs::create_directories(profile_);
             ASSERT_EQ(::mkfifo(datos.c_str(), 0644), 0);
         },
         Fault::None, false, fs::file_type::fifo},
        {"a socket",
         [&] {
             fs::create_directories(profile_);
             Socket(datos);
         },
         Fault::None, false, fs::file_type::socket},
        {"a folder",
         [&] {
             fs::create_directories(datos);
             std::ofstream(datos / "dentro.txt") << "x";
         },
         Fault::None, false, fs::file_type::directory},
        {"a file where the folder goes",
         [&] {
             fs::create_directories(folder_);
             std::ofstream(profile_) << "no soy una carpeta";
         },
         Fault::None, true},
        {"a link to the profile kept elsewhere",
         [&] {
             WriteBytes(folder_ / "otro" / "perfil.dat", EscribirDatos(Profile(777)));
             fs::create_directories(profile_);
             fs::create_symlink("../otro/perfil.dat", datos);
         },
         Fault::None, false, fs::file_type::not_found, 777},
        {"zero bytes", [&] { WriteBytes(datos, {}); }, Fault::None, false, fs::file_type::regular},
        {"500 MB",
         [&] {
             WriteBytes(datos, {});
             fs::resize_file(datos, 500u << 20);  // sparse: nothing of it is on the disk
         },
         Fault::None, false, fs::file_type::regular},
        {"a read-only folder", [&] { WriteBytes(datos, EscribirDatos(Profile(50))); }, Fault::ReadOnly, false,
         fs::file_type::not_found, 50, false},
        {"a read-only folder with a damaged profile",
         [&] {
             WriteBytes(datos, {1, 2, 3});
         },
         Fault::ReadOnly, false, fs::file_type::not_found, 0, false},
        {"a full disk", [&] { WriteBytes(datos, EscribirDatos(Profile(60))); }, Fault::Full, false,
         fs::file_type::not_found, 60, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        game_.reset();
        if (socket_ >= 0) ::close(socket_);
        socket_ = -1;
        fs::remove_all(folder_);
        row.make();
        // What both front ends do before the game starts.
        std::string error;
        ASSERT_EQ(app::PrepareDataFolder(profile_.string(), error), !row.folderRefused) << error;
        if (row.folderRefused) {
            EXPECT_THAT(error, HasSubstr("the profile's folder " + profile_.string()));
            continue;
        }
        const fs::file_status before = fs::symlink_status(datos);
        const std::vector<std::uint8_t> bytesBefore = row.saves ? std::vector<std::uint8_t>{} : ReadBytes(datos);
        platform::FileStorage files;
        files.Simulate(row.fault);
        storage_ = &files;
        Launch();
        Run("frames 1");
        EXPECT_EQ(Dump()["profile"]["Monedas"], row.coins);

        const bool keptAside = row.aside != fs::file_type::not_found;
        EXPECT_EQ(fs::symlink_status(profile_ / "datos.dat.dañado").type(), row.aside);
        ASSERT_TRUE(NoticePanel());
        EXPECT_EQ(NoticePanel()->activeSelf(), keptAside);
        if (keptAside) { EXPECT_EQ(NoticeText(), AvisoPartidaDanada::TextoPara("datos.dat.dañado")); }

        E().log().Take();
        Run("call GameManager SumarMonedas 5\nframes 30");
        std::vector<std::string> errors;  // and warnings
        for (const auto& l : E().log().Take())
            if (l.level != engine::LogLevel::Info) errors.push_back(l.text);
        const nlohmann::json after = Dump();
        EXPECT_EQ(after["frame"], 31);
        EXPECT_EQ(after["profile"]["Monedas"], row.coins + 5);
        if (row.saves) {
            auto read = LeerDatos(ReadBytes(datos));
            ASSERT_TRUE(read.datos) << read.error;
            EXPECT_EQ(read.datos->Monedas, row.coins + 5);
            EXPECT_TRUE(errors.empty()) << errors.front();
        } else {
            // Nothing of the old file is lost, nothing half-written is left beside it; the
            // coins stay in memory for the next save that works.
            EXPECT_EQ(fs::symlink_status(datos).type(), before.type());
            EXPECT_EQ(ReadBytes(datos), bytesBefore);
            ASSERT_EQ(errors.size(), 1u);
            EXPECT_THAT(errors[0], HasSubstr(" saved"));
            EXPECT_EQ(E().Find("Canvas/Avisos/AvisoPanel")->activeSelf(), true);
        }
        if (std::string(row.name).starts_with("a link")) {
            EXPECT_TRUE(fs::is_symlink(datos));
            auto read = LeerDatos(ReadBytes(folder_ / "otro" / "perfil.dat"));
            ASSERT_TRUE(read.datos);
            EXPECT_EQ(read.datos->Monedas, 782);
        }
        for (const auto& e : fs::recursive_directory_iterator(folder_))
            EXPECT_EQ(e.path().string().find(".tmp-"), std::string::npos) << e.path();
    }
}

// The notice is told once, in the menu that follows the launch, and goes at a touch.
TEST_F(CarpetaHostil, TheNoticeOfAKeptAsideProfileIsToldOnce) {
    fs::create_directories(profile_);
    std::ofstream(SaveFile()) << "esto no es un perfil";
    std::ofstream(profile_ / "datos.dat.dañado") << "una copia de antes";
    Launch();
    Run("frames 1");
    ASSERT_TRUE(NoticePanel());
    EXPECT_TRUE(NoticePanel()->activeSelf());
    EXPECT_THAT(NoticeText(), HasSubstr("datos.dat.dañado.2"));  // the name it was really kept as
    const auto pressed =
        Run("press @Canvas/PartidaDanada/PanelPartidaDanada/TarjetaPartidaDanada/EntendidoPartidaDanada\nframes 1");
    ASSERT_EQ(pressed.at(0)["result"], "pressed");
    EXPECT_FALSE(NoticePanel()->activeSelf());
    E().LoadScene("Menu");
    Run("frames 2");
    EXPECT_FALSE(NoticePanel()->activeSelf());
}

// A killed save leaves its temporary; the next launch removes the game's own, and only those.
TEST_F(CarpetaHostil, ALaunchRemovesTheTemporariesKilledSavesLeftAndNothingElse) {
    fs::create_directories(profile_ / "repeticiones");
    const std::vector<std::string> gone = {"datos.dat.tmp-Ab12Cd", "ajustes.json.tmp-000000",
                                           "controles.json.tmp-zZzZzZ",
                                           "repeticiones/20260101-101010-001.repeticion.tmp-q1w2e3"};
    const std::vector<std::string> kept = {"datos.dat",
                                           "notas.txt.tmp-Ab12Cd",
                                           "datos.dat.tmp-Ab12",
                                           "datos.dat.tmp-Ab12Cd7",
                                           "datos.dat.tmp-Ab-2Cd",
                                           "otro.dat.tmp-Ab12Cd",
                                           "repeticiones/20260101-101010-001.repeticion",
                                           "repeticiones/datos.dat.tmp-Ab12Cd"};
    for (const auto& name : gone) std::ofstream(profile_ / name) << "x";
    for (const auto& name : kept) std::ofstream(profile_ / name) << "x";
    fs::create_directories(profile_ / "ajustes.json.tmp-carpet");        // a folder is never removed
    fs::create_symlink("datos.dat", profile_ / "datos.dat.tmp-enlace");  // nor a link
    std::string error;
    ASSERT_TRUE(app::PrepareDataFolder(profile_.string(), error)) << error;
    for (const auto& name : gone) EXPECT_FALSE(fs::exists(fs::symlink_status(profile_ / name))) << name;
    for (const auto& name : kept) EXPECT_TRUE(fs::exists(profile_ / name)) << name;
    EXPECT_TRUE(fs::is_directory(profile_ / "ajustes.json.tmp-carpet"));
    EXPECT_TRUE(fs::is_symlink(profile_ / "datos.dat.tmp-enlace"));
}

}  // namespace
}  // namespace prueba
