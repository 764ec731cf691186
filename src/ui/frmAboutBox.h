#pragma once
// The about box: program name, program version, version of the loaded part-definition file,
// the maker, and the release history that "Version Info" unfolds.

#include <string>

#include "forms/Form.h"

class frmAboutBox : public forms::Form {
public:
  frmAboutBox();

  // The release history as Text1 shows it: lines joined by CR LF, none after the last.
  static std::string ReleaseHistory();

  forms::PictureBox& Picture1 = Add<forms::PictureBox>("Picture1", nullptr);
  forms::PictureBox& SSPanel1 = Add<forms::PictureBox>("SSPanel1", nullptr);
  forms::PictureBox& PIC_Icon = Add<forms::PictureBox>("PIC_Icon", &SSPanel1);
  forms::Shape& shpIcon = Add<forms::Shape>("shpIcon", &PIC_Icon);
  forms::Label& lblIcon = Add<forms::Label>("lblIcon", &PIC_Icon);
  forms::Label& LAB_1 = Add<forms::Label>("LAB_1", &SSPanel1);
  forms::Label& lblPrgmVersion = Add<forms::Label>("lblPrgmVersion", &SSPanel1);
  forms::Label& lblPartVersion = Add<forms::Label>("lblPartVersion", &SSPanel1);
  forms::Label& Label5 = Add<forms::Label>("Label5", &SSPanel1);
  forms::Label& Label4 = Add<forms::Label>("Label4", &SSPanel1);
  forms::CommandButton& Command1 = Add<forms::CommandButton>("Command1", nullptr);
  forms::CommandButton& OkayButton = Add<forms::CommandButton>("OkayButton", nullptr);
  forms::TextBox& Text1 = Add<forms::TextBox>("Text1", nullptr);

  // Outer height once the history is unfolded.
  static constexpr float kUnfoldedHeight = 4500;

private:
  void Design();
  void Form_Load();
  void Command1_Click();
};
