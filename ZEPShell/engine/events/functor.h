// IFunctor: a callback handed to the data sources and the event hub as a pointer; Functor<T>
// binds one object and one of its member functions. The registrar never owns the callback.
#pragma once

class IFunctor {
 public:
  virtual ~IFunctor() = default;
  virtual void Invoke() = 0;
};

template <class T>
class Functor final : public IFunctor {
 public:
  using Member = void (T::*)();
  Functor(T* object, Member member) : object_(object), member_(member) {}
  void Invoke() override { (object_->*member_)(); }

 private:
  T* object_;
  Member member_;
};
