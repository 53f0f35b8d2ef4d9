// SPDX-License-Identifier: MIT
#pragma once
// A fixed-step engine for tests, with a scratch project folder for scene files and a
// component that writes down every step it receives.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/builtin.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/physics.h"
#include "engine/random.h"
#include "platform/link_opener.h"

namespace prueba {

// Every step of every Recorder lands here as "name:step".
inline std::vector<std::string>& Steps() {
    // One list serves the whole test program, since a static local of an inline function is shared
    // by the source files that include it. It outlives each test, so SetUp() has to empty it.
    static std::vector<std::string> steps;
    return steps;
}

// The label the next Recorder starts with, so that even its creation step is named.
inline std::string& NextLabel() {
    static std::string label = "r";
    return label;
}

// Hooks and callable methods each append one line to Steps(), so the order of the lines is the
// order of the calls across the objects of a test.
class Recorder : public engine::Component {
public:
    // Read while the component is being constructed, so NextLabel() must be set before
    // AddComponent; changing it later leaves this copy alone.
    std::string Label = NextLabel();
    std::int32_t Number = 0;
    engine::Ref<engine::Object> Other;
    engine::Ref<Recorder> Peer;
    std::vector<engine::Ref<engine::Object>> Many;
    engine::Template Model;

    static void Describe(engine::TypeBuilder<Recorder>& t) {
        t.field("Label", &Recorder::Label);
        t.field("Number", &Recorder::Number);
        t.field("Other", &Recorder::Other);
        t.field("Peer", &Recorder::Peer);
        t.field("Many", &Recorder::Many);
        t.field("Model", &Recorder::Model);
        t.method("Ping", &Recorder::Ping);
        t.method("Set", &Recorder::Set);
        t.method("Say", &Recorder::Say);
    }
    void OnCreate() override { Note("create"); }
    void OnEnable() override { Note("enable"); }
    void OnStart() override { Note("start"); }
    void OnFrame() override { Note("frame"); }
    // With the label "a", an object called Caja gives "a:trigger Caja"; StepsOf() finds it with
    // "trigger Caja", not with "trigger" alone.
    void OnTrigger(engine::BoxCollider& other) override { Note("trigger " + other.object().name()); }
    void OnDisable() override { Note("disable"); }
    void OnDestroy() override { Note("destroy"); }
    void Ping() { Note("Ping"); }
    void Set(std::int32_t n) {
        Number = n;
        Note("Set " + std::to_string(n));
    }
    void Say(std::string text) { Note("Say " + text); }
    void Note(const std::string& step) { Steps().push_back(Label + ":" + step); }
};

// Keeps only the steps of one kind, in order ("frame" gives "a:frame", "b:frame", ...).
inline std::vector<std::string> StepsOf(const std::string& kind) {
    // The kind must be everything after the label's colon: "Ping" keeps "a:Ping" but not "a:Say
    // Ping", where a space stands before the match. The strict size test also keeps the index of
    // that colon from wrapping below zero.
    std::vector<std::string> out;
    for (const auto& s : Steps())
        if (s.size() > kind.size() && s.compare(s.size() - kind.size(), kind.size(), kind) == 0 &&
            s[s.size() - kind.size() - 1] == ':')
            out.push_back(s);
    return out;
}

class EngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        Steps().clear();
        engine::RegisterEngineComponents();
        engine::Registry::Register<Recorder>("Recorder");
        dir_ = std::filesystem::temp_directory_path() /
            ("cinco-engine-" + std::to_string(::getpid()) + "-" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A folder left by an earlier process with the same id would otherwise bring its files
        // into this test.
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_ / "scenes");
        std::filesystem::create_directories(dir_ / "templates");
    }
    void TearDown() override {
        // The engine goes before the folder it was given as its data directory.
        e_.reset();
        std::filesystem::remove_all(dir_);
    }

    // The engine starts on first use, so a test can write its files first.
    engine::Engine& E() {
        if (!e_) {
            // The engine gets a copy of project_, and http_ and reachability_ are read just below,
            // so a test must set all three before its first call to E(); later changes do not
            // reach a running engine.
            engine::Project p = project_;
            p.dataDir = dir_.string();
            if (p.scenes.empty()) p.scenes = {"Uno", "Dos"};
            engine::Services services;
            services.links = &links_;  // written down, never shown
            services.http = http_;
            services.reachability = reachability_;
            e_ = std::make_unique<engine::Engine>(std::move(p), services);
            // A fixed step and a fixed seed make a run repeatable from one machine to the next.
            e_->timeSettings().fixedStep = true;
            e_->log().SetEcho(false);
            e_->random().Seed(1);
        }
        return *e_;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) E().Frame();
    }
    void WriteFile(const std::string& relative, const std::string& text) { std::ofstream(dir_ / relative) << text; }
    // The objects come as JSON without the outer brackets, separated by commas: {"name": "A"} is
    // written as {"objects": [{"name": "A"}]}, and an empty text gives a scene with no objects.
    void WriteScene(const std::string& name, const std::string& objects) {
        WriteFile("scenes/" + name + ".json", "{\"objects\": [" + objects + "]}");
    }
    engine::Object* Make(const std::string& name, const std::string& label = "", engine::Object* parent = nullptr) {
        engine::Object* o = E().CreateObject(name, parent);
        if (!label.empty()) {
            // The label is lent for this one construction and put back to "r", so Recorders made
            // afterwards do not inherit it. Without a label the object gets no Recorder.
            NextLabel() = label;
            o->AddComponent<Recorder>();
            NextLabel() = "r";
        }
        return o;
    }
    std::vector<std::string> ErrorLines() {
        std::vector<std::string> out;
        for (const auto& l : E().log().Take())
            if (l.level == engine::LogLevel::Error) out.push_back(l.text);
        return out;
    }
    // Warnings and errors since the last look.
    std::vector<std::string> WarningLines() {
        std::vector<std::string> out;
        for (const auto& l : E().log().Take())
            if (l.level != engine::LogLevel::Info) out.push_back(l.text);
        return out;
    }

    engine::Project project_;
    platform::RecordingLinkOpener links_;
    engine::HttpClient* http_ = nullptr;  // none: the engine's null twins
    engine::Reachability* reachability_ = nullptr;
    std::filesystem::path dir_;
    // Declared last so that it is destroyed first, before links_, whose address it was given.
    std::unique_ptr<engine::Engine> e_;
};

}  // namespace prueba
