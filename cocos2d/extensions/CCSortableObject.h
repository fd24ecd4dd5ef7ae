#pragma once
// An object that carries an unsigned id by which a sorting array orders it.
namespace cocos2d {
namespace extension {

class CCSortableObject {
 public:
  virtual ~CCSortableObject() = default;
  virtual void setObjectID(unsigned int objectID) = 0;
  virtual unsigned int getObjectID() = 0;
};

}  // namespace extension
}  // namespace cocos2d
