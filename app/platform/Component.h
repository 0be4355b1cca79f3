// Component: one job attached to a Node, with the engine life Awake → OnEnable → Start →
// (FixedUpdate, Update, LateUpdate each frame) → OnDisable → OnDestroy, and routines that end with it.
#pragma once

#include <string>

#include "platform/Object.h"
#include "platform/Routine.h"

namespace coinpath {

class Node;

class Component : public Object, public RoutineHost {
 public:
  ~Component() override = default;

  Node* node() const { return node_; }
  const std::string& NodeName() const;

  // The component's own switch (a behaviour's "enabled"); it updates only while enabled and its
  // node is active in the hierarchy.
  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool IsActiveAndEnabled() const;

  // Look-ups on the owning node; defined in Node.h.
  template <class T> T* GetComponent() const;
  template <class T> T* GetComponentInChildren(bool includeInactive = false) const;

 protected:
  friend class Node;
  friend class App;
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void FixedUpdate() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

 private:
  void DeliverAwake();
  void DeliverEnable();
  void DeliverDisable();
  void DeliverDestroy();

  Node* node_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool enableDelivered_ = false;  // OnEnable ran and OnDisable has not
  bool started_ = false;
};

}  // namespace coinpath

// The look-up templates above are defined with Node.
#include "platform/Node.h"  // IWYU pragma: export
