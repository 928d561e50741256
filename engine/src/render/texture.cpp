/*
 * Ties an image in memory to the GL names a renderer keeps for it. Changes are announced through
 * version_, the dirty rectangle and params_dirty_, so the methods here make no GL calls. When the
 * pixels can be read again from source_file_, uploaded() drops them and image() brings them back
 * on demand; an edit ends that arrangement by forgetting the file.
 */
#include "orv/render/texture.h"

#include <algorithm>

#include "gpu_release_queue.h"
#include "orv/log.h"

namespace orv {

Texture::Texture(Image image) : image_(std::move(image)) { touch_all(); }

Texture::~Texture() {
    if (gpu_owner_) {
        // The queue ignores name 0, so names that were never created need no test here.
        gpu_owner_->release_texture(gpu_id_);
        gpu_owner_->release_texture(gpu_palette_id_);
    }
}

std::shared_ptr<Texture> Texture::create(Image image) { return std::make_shared<Texture>(std::move(image)); }

std::shared_ptr<Texture> Texture::load(const std::string& path) {
    Image img = Image::load(path);
    if (img.empty()) return nullptr;
    auto t = create(std::move(img));
    t->set_source_file(path);
    return t;
}

// Reads only the size and starts in the dropped state; the pixels are decoded at the first image()
// call. The dirty rectangle covers the whole image although no pixels are held yet.
std::shared_ptr<Texture> Texture::open(const std::string& path) {
    int w = 0, h = 0;
    if (!Image::read_size(path, w, h)) return nullptr;
    auto t = create(Image());
    t->size_[0] = w;
    t->size_[1] = h;
    t->dirty_ = {0, 0, w, h};
    t->source_file_ = path;
    t->dropped_ = true;
    return t;
}

const Image& Texture::image() const {
    if (dropped_) {
        // Cleared whether or not the load works, so a failure is logged once and not at every
        // call.
        dropped_ = false;
        image_ = Image::load(source_file_);
        if (image_.width() != size_[0] || image_.height() != size_[1]) {
            // The file changed or went away since: keep the size the texture
            // has always had, transparent, rather than pixels of another shape.
            log_error("Texture: \"" + source_file_ + "\" no longer reads as the uploaded image");
            image_ = Image(size_[0], size_[1]);
        }
    }
    return image_;
}

void Texture::set_source_file(std::string path) {
    source_file_ = std::move(path);
    palette_refused_ = false;
}

void Texture::keep_cpu_copy() {
    // Has to come before the clear, since reloading needs the path. With the path gone, uploaded()
    // leaves the pixels in memory.
    image();  // brings the pixels back if they were dropped
    source_file_.clear();
}

void Texture::uploaded() {
    if (source_file_.empty() || external_ || dropped_) return;
    image_ = Image();
    dropped_ = true;
}

std::shared_ptr<Texture> Texture::create_external() {
    auto t = std::make_shared<Texture>();
    t->external_ = true;
    return t;
}

void Texture::set_external(unsigned gl_id, int width, int height, bool opaque) {
    if (!external_) return;
    gpu_id_ = gl_id;
    external_opaque_ = opaque;
    external_size_[0] = width;
    external_size_[1] = height;
    ++version_;
}

void Texture::touch_all() {
    size_[0] = image_.width();
    size_[1] = image_.height();
    dirty_ = {0, 0, image_.width(), image_.height()};
    ++version_;
}

void Texture::set_image(Image image) {
    source_file_.clear();
    // Without this, image() would later reload over the new pixels.
    dropped_ = false;
    image_ = std::move(image);
    touch_all();
}

// The whole image is marked changed before the caller writes, so call this again for each later
// round of edits.
Image& Texture::edit() {
    keep_cpu_copy();
    touch_all();
    return image_;
}

Image& Texture::edit_region(int x, int y, int w, int h) {
    keep_cpu_copy();
    const int x0 = std::max(x, 0), y0 = std::max(y, 0);
    const int x1 = std::min(x + w, image_.width()), y1 = std::min(y + h, image_.height());
    if (x0 < x1 && y0 < y1) {
        if (dirty_.empty()) {
            dirty_ = {x0, y0, x1, y1};
        } else {
            // Grows to the box around both areas: {0, 0, 4, 4} joined with a 2 by 2 region at (10,
            // 10) gives {0, 0, 12, 12}.
            dirty_ = {std::min(dirty_.x0, x0), std::min(dirty_.y0, y0), std::max(dirty_.x1, x1),
                      std::max(dirty_.y1, y1)};
        }
        ++version_;
    }
    return image_;
}

void Texture::set_filter(Filter f) {
    if (f == filter_) return;
    filter_ = f;
    params_dirty_ = true;
    ++version_;
}

void Texture::set_repeat(bool r) {
    if (r == repeat_) return;
    repeat_ = r;
    params_dirty_ = true;
    ++version_;
}

}  // namespace orv
