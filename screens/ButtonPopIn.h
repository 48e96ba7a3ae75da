// Controls that pop in from nothing each time they are shown: after a delay they grow
// to full size and play the button-appearance sound; some then keep an idle motion.
// The four kinds differ only in their delay and idle motion.
#pragma once

#include "engine/core/component_type.h"
#include "engine/core/routine.h"

class ButtonPopIn : public ink::Component {
 public:
  void OnEnable() override;

 protected:
  // Seconds between being shown and the entrance; 0 starts it at once.
  virtual double Delay() const = 0;
  // Runs once the entrance is over.
  virtual void Idle() {}

 private:
  ink::Routine IE_Entrance();
  void Grow();
};

// The next-level control of the result screen: a slow breathing pulse.
class NextButtonAnimation : public ButtonPopIn {
  INK_COMPONENT(NextButtonAnimation)

 protected:
  double Delay() const override { return 1.1; }
  void Idle() override;

 private:
  ink::Routine IE_Pulse();
};

// The skip control of the result screen: an endless swell from 1 to 1.1.
class SkipButtonOnResultAnimation : public ButtonPopIn {
  INK_COMPONENT(SkipButtonOnResultAnimation)

 protected:
  double Delay() const override { return 1.1; }
  void Idle() override;
};

// The control that opens the level selection.
class SelectLevelButtonAnimation : public ButtonPopIn {
  INK_COMPONENT(SelectLevelButtonAnimation)

 protected:
  double Delay() const override { return 0.5; }
};

// The replay control: pops in first, with no delay.
class ReplayButtonAnimation : public ButtonPopIn {
  INK_COMPONENT(ReplayButtonAnimation)

 protected:
  double Delay() const override { return 0; }
};
