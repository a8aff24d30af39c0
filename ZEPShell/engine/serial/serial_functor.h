// ISerialFunctor: a record's Serialize bound to its object, for code that runs a serializer over
// a record it does not know (the theme file writer).
#pragma once

#include "engine/serial/serializer.h"

class ISerialFunctor {
 public:
  virtual ~ISerialFunctor() = default;
  virtual void Invoke(ISerializer* serializer) = 0;
};

template <class T>
class SerialFunctor : public ISerialFunctor {
 public:
  using Member = void (T::*)(ISerializer*);

  SerialFunctor(T* object, Member member) : object_(object), member_(member) {}

  void Invoke(ISerializer* serializer) override { (object_->*member_)(serializer); }

 private:
  T* object_;
  Member member_;
};
