#pragma once

// The output settings of a text export that the export of a grid's rows (TFormExpTot) and the
// exports by field specifications share: file name and folder, delimited or fixed-width rows,
// text qualifier, field delimiter, numeric transformation and the three check boxes of the
// "Parametri" page. Each export's record derives from this one and adds its own.

#include <QString>

namespace qo {

struct ImpostazioniFileTesto {
  QString nomeFile;         // Edit1: ".txt" added when it has no extension
  QString cartella;         // Edit2: blank = the exchange folder
  int tipoRiga = 0;         // RadioGroup1_Tp: 0 delimited, 1 fixed width
  int qualificatore = 0;    // RadioGroup2_Qu: 0 none, 1 "'", 2 double quote
  int delimitatore = 2;     // RadioGroup3_Del: CarattereSeparatore code, 11 "invio"
  int numerici = 0;         // RadioGroup5_Nm: 0 no, 1 decimal comma only, 2 decimal point only
  bool nomiCampi = false;   // CheckBox2 "Esportare anche i nomi dei campi"
  bool stessoNome = false;  // CheckBox1 "Utilizza sempre lo stesso nome file"
  bool standard = false;    // CheckBox_ExpStd "Esportazione Standard (excel)"
};

// The settings as the last-used values of the grid-rows export keep them (EsportaNomeFile,
// EsportaCartella, EsportaRigaTestoOk, EsportaQualificatore, EsportaDelimitatore,
// EsportaNumerici, EsportaNomiCampiOk, EsportaStessoNomeOk, EsportaStandardOk).
void LeggiUltimeImpostazioniFileTesto(ImpostazioniFileTesto& imp);

// "Esportazione Standard (excel)": when ticked, forces delimited rows, no qualifier, the tab
// delimiter and numbers "si, con la sola virgola per i decimali"; returns whether it did.
bool ApplicaEsportazioneStandard(ImpostazioniFileTesto& imp);

}  // namespace qo
