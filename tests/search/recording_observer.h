// A BuildObserver that writes down every event, for tests of the build's reports.
#pragma once

#include <functional>
#include <vector>

#include "search/build.h"

namespace staircase {

struct BuildEvent {
    enum Kind { PassStarted, Progress, LayerFinished, Done };
    Kind kind;
    int32_t layer = 0;
    int64_t count = 0;     // LayerFinished: the layer's count; Progress: the reached count
    double elapsedSeconds = 0;
    TPosition position{};  // Progress: the position being expanded
};

class RecordingObserver : public BuildObserver {
public:
    std::vector<BuildEvent> Events;
    // Runs inside every progress report, as a front end's own work would.
    std::function<void()> OnProgress;

    void PassStarted(int32_t layer) override { Events.push_back({BuildEvent::PassStarted, layer}); }
    void Progress(const BuildProgress& progress) override {
        Events.push_back({BuildEvent::Progress, progress.Layer, progress.ReachedCount, progress.ElapsedSeconds,
                          progress.Expanding});
        if (OnProgress) OnProgress();
    }
    void LayerFinished(int32_t layer, int64_t count) override {
        Events.push_back({BuildEvent::LayerFinished, layer, count});
    }
    void Done(const BuildResult& result) override {
        Events.push_back({BuildEvent::Done, result.GreatestDistance});
    }
};

}  // namespace staircase
