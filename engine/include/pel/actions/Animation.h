// A frame animation: whole textures shown one after another, the same delay
// per frame, a number of loops, and whether the sprite gets its original
// picture back at the end. Played on a Sprite by the Animate action.
#pragma once

#include <string>
#include <vector>

#include "pel/base/Ref.h"
#include "pel/base/RefPtr.h"

namespace pel {

class Texture;

class Animation : public Ref {
public:
    static Animation* create();
    // Frames given as textures (null entries are skipped with a log line).
    static Animation* createWithFrames(const std::vector<Texture*>& frames, float delayPerFrame,
                                       unsigned loops = 1);
    // Frames given as image files, loaded through the texture cache when
    // added; a file that does not load is skipped with a log line.
    static Animation* createWithFiles(const std::vector<std::string>& files, float delayPerFrame,
                                      unsigned loops = 1);

    void addFrame(Texture* frame);
    void addFrameWithFile(const std::string& file);
    const std::vector<RefPtr<Texture>>& getFrames() const { return frames_; }
    size_t getFrameCount() const { return frames_.size(); }

    void setDelayPerUnit(float d) { delay_ = d; }
    float getDelayPerUnit() const { return delay_; }
    void setLoops(unsigned loops) { loops_ = loops == 0 ? 1 : loops; }
    unsigned getLoops() const { return loops_; }
    void setRestoreOriginalFrame(bool r) { restore_ = r; }
    bool getRestoreOriginalFrame() const { return restore_; }

    // One loop: frames x delay.
    float getDuration() const { return delay_ * static_cast<float>(frames_.size()); }

    Animation* clone() const;

private:
    Animation() = default;
    std::vector<RefPtr<Texture>> frames_;
    float delay_ = 0;
    unsigned loops_ = 1;
    bool restore_ = false;
};

}  // namespace pel
