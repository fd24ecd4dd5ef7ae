/*
 * Writes each life-cycle call as the scene's name plus a suffix into a list that the caller owns
 * and must keep alive as long as the scene. Entering and leaving run the base behaviour first; the
 * other overrides only log, so a visit draws nothing and does not reach the children.
 */
#pragma once
// A scene that logs the life-cycle calls it receives, for scene-stack tests.
#include <string>
#include <vector>

#include "cocos2d/scene/CCScene.h"

class RecordingScene : public cocos2d::CCScene {
 public:
  RecordingScene(std::vector<std::string>* log, std::string name) : m_log(log), m_name(std::move(name)) {}

  static RecordingScene* create(std::vector<std::string>* log, const std::string& name) {
    RecordingScene* scene = new RecordingScene(log, name);
    scene->init();
    scene->autorelease();
    return scene;
  }

  void onEnter() override {
    CCScene::onEnter();
    m_log->push_back(m_name + ".enter");
  }
  void onEnterTransitionDidFinish() override { m_log->push_back(m_name + ".entered"); }
  void onExit() override {
    CCScene::onExit();
    m_log->push_back(m_name + ".exit");
  }
  void cleanup() override { m_log->push_back(m_name + ".cleanup"); }
  void visit() override { m_log->push_back(m_name + ".visit"); }

 private:
  std::vector<std::string>* m_log;
  std::string m_name;
};
