// A renderer in front of a real one that lets a test watch (or hold) every picture decode:
// everything else goes straight through.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "engine/render/device.h"

class WatchedDevice : public eng::RenderDevice {
public:
    // `watch` runs before each decode, on the thread that decodes (the cache's decoder or the
    // main thread), with the bytes about to be decoded.
    WatchedDevice(std::unique_ptr<eng::RenderDevice> real, std::function<void(const std::string& bytes)> watch)
        : real_(std::move(real)), watch_(std::move(watch)) {}
    bool decode(const std::string& bytes, eng::Image& out) override {
        if (watch_) watch_(bytes);
        return real_->decode(bytes, out);
    }
    void* upload(const eng::Image& img) override { return real_->upload(img); }
    void destroy(void* handle) override { real_->destroy(handle); }
    bool renderToImage(const eng::DrawList& list, eng::Size design, int w, int h, eng::Image& out) override {
        return real_->renderToImage(list, design, w, h, out);
    }
    bool prepareRenderToImage(int w, int h) override { return real_->prepareRenderToImage(w, h); }
    void* createTarget(int w, int h) override { return real_->createTarget(w, h); }
    bool drawInto(void* target, int w, int h, const eng::DrawList& list, eng::Size design) override {
        return real_->drawInto(target, w, h, list, design);
    }
    bool readRows(void* target, int w, int first, int count, uint8_t* out) override {
        return real_->readRows(target, w, first, count, out);
    }
    void present(const eng::DrawList& list, eng::Size design) override { real_->present(list, design); }
    int lastDrawCalls() const override { return real_->lastDrawCalls(); }

private:
    std::unique_ptr<eng::RenderDevice> real_;
    std::function<void(const std::string&)> watch_;
};
