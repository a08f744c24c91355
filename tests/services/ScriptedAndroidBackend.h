#pragma once
// An Android bridge back end for tests: records every marshalled call and every release in a log
// the test owns (so it outlives the bridge), and answers with what the test scripts. The log keeps
// the calls' handles (targets and arguments) alive until it is cleared.

#include <functional>
#include <optional>
#include <vector>

#include "platform/services/AndroidBridgeBackend.h"

namespace testsupport {

struct AndroidBackendLog {
    std::vector<engine::AndroidInvocation> calls;
    std::vector<int> released;
};

class ScriptedAndroidBackend : public engine::AndroidBridgeBackend {
public:
    // The reply to a call, or none for the usual one.
    using Answer = std::function<std::optional<engine::AndroidReply>(const engine::AndroidInvocation&)>;

    // The usual reply: a fresh object id for an object result, "" for a text, false or 0 otherwise.
    explicit ScriptedAndroidBackend(AndroidBackendLog& log, Answer answer = nullptr)
        : log_(log), answer_(std::move(answer)) {}

    engine::AndroidReply Invoke(const engine::AndroidInvocation& call) override {
        log_.calls.push_back(call);
        if (answer_) {
            if (std::optional<engine::AndroidReply> scripted = answer_(call)) return *scripted;
        }
        engine::AndroidReply reply;
        switch (call.returns.GetKind()) {
            case engine::AndroidType::Kind::Void: break;
            case engine::AndroidType::Kind::Boolean: reply.value = false; break;
            case engine::AndroidType::Kind::Int: reply.value = 0; break;
            case engine::AndroidType::Kind::Long: reply.value = std::int64_t{0}; break;
            case engine::AndroidType::Kind::Float: reply.value = 0.0f; break;
            case engine::AndroidType::Kind::String: reply.value = std::string(); break;
            case engine::AndroidType::Kind::Object: reply.value = engine::AndroidObjectRef{nextId_++}; break;
        }
        return reply;
    }
    void Release(int id) override { log_.released.push_back(id); }

private:
    AndroidBackendLog& log_;
    Answer answer_;
    int nextId_ = 100;
};

}  // namespace testsupport
