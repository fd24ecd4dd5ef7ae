#pragma once
// What the nodes and entities of a scene ask of the scene manager that owns
// them. The scene manager implements it; tests install a double.

namespace Engine {

class CSceneNode;

class ISceneOwner {
 public:
  virtual ~ISceneOwner() = default;
  // Culling of a node that is effectively visible this frame: 0 hides the
  // node and its subtree until the next frame. A manager without level
  // data answers 1.
  virtual int IsNodeVisible(CSceneNode* node) = 0;
};

}  // namespace Engine
