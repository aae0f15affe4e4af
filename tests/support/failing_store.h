#pragma once
// A key-value store whose writes can be made to fail, as a full disk or a store another process
// keeps locked would: reads answer from memory, writes change nothing and return false while
// `failing` is set. Counts the writes it refused.
#include <memory>
#include <string>
#include <vector>

#include "engine/storage/kv_store.h"

namespace test {

class FailingStore final : public eng::KeyValueStore {
 public:
  bool failing = false;
  int refused = 0;
  std::string why = "database or disk is full";

  int get_int(const std::string& key, int fallback = 0) const override { return mem_->get_int(key, fallback); }
  float get_float(const std::string& key, float fallback = 0.0f) const override { return mem_->get_float(key, fallback); }
  std::string get_string(const std::string& key, const std::string& fallback = "") const override {
    return mem_->get_string(key, fallback);
  }
  bool set_int(const std::string& key, int value) override { return write([&] { return mem_->set_int(key, value); }); }
  bool set_float(const std::string& key, float value) override {
    return write([&] { return mem_->set_float(key, value); });
  }
  bool set_string(const std::string& key, const std::string& value) override {
    return write([&] { return mem_->set_string(key, value); });
  }
  bool has(const std::string& key) const override { return mem_->has(key); }
  std::optional<Kind> kind_of(const std::string& key) const override { return mem_->kind_of(key); }
  bool remove(const std::string& key) override { return write([&] { return mem_->remove(key); }); }
  bool set_all(const std::vector<Entry>& entries) override { return write([&] { return mem_->set_all(entries); }); }
  bool rename(const std::string& from, const std::string& to) override {
    return write([&] { return mem_->rename(from, to); });
  }
  bool clear() override { return write([&] { return mem_->clear(); }); }
  std::vector<std::string> keys() const override { return mem_->keys(); }
  bool save() override { return true; }
  std::string last_error() const override { return last_error_; }

 private:
  template <class F>
  bool write(F&& f) {
    if (!failing) return f();
    ++refused;
    last_error_ = why;
    return false;
  }
  std::unique_ptr<eng::KeyValueStore> mem_ = eng::KeyValueStore::in_memory();
  std::string last_error_;
};

}  // namespace test
