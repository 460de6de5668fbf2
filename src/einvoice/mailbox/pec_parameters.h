#pragma once

// The parameters of the certified-mail reader window: one set per mode kept in the last-used
// values, the saved configuration file of "~30", the rules that show and hide the filter
// controls, and the IMAP account the reader uses. Plain records and functions: the window
// fills its controls from them and reads them back.

#include "einvoice/mailbox/pec_notices.h"

#include <QDate>
#include <QString>

namespace qo {

struct ParametriPec {
  QString cartella = QStringLiteral("INBOX");  // Edit_InfoBox
  int account = 0;                             // ComboBox_pec12
  bool ultime = false;                         // CheckBox_Ultm
  int numeroUltime = 30;                       // Sp_Ultm
  bool daNumero = false;                       // CheckBox_DaN
  int da = 0, a = 0;                           // Sp_Da, Sp_A
  bool dal = false;                            // CheckBox_Dal
  QDate dataDal;                               // DateTimePicker_Dal
  bool al = false;                             // CheckBox_Al
  QDate dataAl;                                // DateTimePicker_Al
  bool autoIncremento = false;                 // CheckBox_Auto
  int giorniAuto = 0;                          // Sp_Auto
  bool segnaLette = false;                     // CheckBox_Lette
  bool scaricaAcquisti = false;                // CheckBox_ScarAcqu
  bool importaAuto = false;                    // CheckBox_ImpAcqu
  bool conferma = false;                       // CheckBox_Conf
  bool notifiche = false;                      // CheckBox_Notif
  bool operator==(const ParametriPec&) const = default;
};

// The stored set of a mode as the window opens with it (defaults applied).
ParametriPec CaricaParametriPec(ModoLetturaPec modo);
// Stores the window's values into the set of the mode (and the two shared values).
void MemorizzaParametriPec(ModoLetturaPec modo, const ParametriPec& p);

// The saved configuration file: write and read. False when the file could not be written or
// read; errore gets "Dati numerici errati" when a number line was not a number.
bool SalvaConfigPec(const QString& percorso, const ParametriPec& p);
bool CaricaConfigPec(const QString& percorso, ParametriPec& p, QString& errore);

// Which filter controls are visible.
struct VisibilitaPec {
  bool dataDal = false, al = false, autoIncremento = false, giorniAuto = false;
  bool numeroUltime = false, daNumero = false, numeriDaA = false;
  bool dataAl = false, importaAuto = false, conferma = false;
  bool scarica = false, importaFe = false, etichettaCartella = false, etichettaAnno = false;
};
// The rules; p is corrected where a hidden box must be unticked ("al ..." hidden).
VisibilitaPec AggiornaVisibilitaFiltri(ParametriPec& p, ModoLetturaPec modo);

// The parameters of a run from the window's values.
ParametriLetturaPec ParametriRun(const ParametriPec& p, ModoLetturaPec modo,
                                 const VisibilitaPec& v);

// The IMAP account chosen (2 the first certified mailbox, 3 the second).
int NumeroContoPec(int sceltaAccount);
platform::ContoImap ContoImapPec(int numeroConto);

}  // namespace qo
