// Callbacks of the system-event, PIM and weather listeners: one operation without arguments.
#pragma once

#include <functional>
#include <utility>

class IFunctor {
 public:
  virtual ~IFunctor() = default;
  virtual void Invoke() = 0;
};

// An object and one of its member functions.
template <class T>
class Functor : public IFunctor {
 public:
  using Method = void (T::*)();
  Functor(T* object, Method method) : object_(object), method_(method) {}
  void Invoke() override { (object_->*method_)(); }

 private:
  T* object_;
  Method method_;
};

// Any callable, for listeners made from a lambda.
class CallFunctor final : public IFunctor {
 public:
  explicit CallFunctor(std::function<void()> call) : call_(std::move(call)) {}
  void Invoke() override { call_(); }

 private:
  std::function<void()> call_;
};

// A data pointer and a plain function that receives it.
class DataFunctor_NoClass : public IFunctor {
 public:
  using Function = void (*)(void* data);
  DataFunctor_NoClass(void* data, Function function) : data_(data), function_(function) {}
  void Invoke() override { function_(data_); }

 private:
  void* data_;
  Function function_;
};
