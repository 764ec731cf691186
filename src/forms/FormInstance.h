#pragma once
// The one instance of a form, created on first use. After the form unloads, the next use creates
// a fresh instance with its design values, as a newly loaded form has them.

#include <memory>

namespace forms {

template <typename T>
class FormInstance {
public:
  T& operator()() {
    if (!form_ || form_->WasUnloaded()) {
      // The unloaded instance stays alive one generation longer: its window may still be
      // closing.
      retired_ = std::move(form_);
      form_ = std::make_unique<T>();
    }
    return *form_;
  }
  // Whether an instance exists and is loaded.
  bool Loaded() const { return form_ && form_->Loaded(); }
  // Drops the instance (tests and shutdown).
  void Reset() {
    retired_.reset();
    form_.reset();
  }

private:
  std::unique_ptr<T> form_;
  std::unique_ptr<T> retired_;
};

}  // namespace forms
