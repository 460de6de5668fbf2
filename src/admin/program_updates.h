#pragma once

// The check for a newer program version, kept by the administration subsystem: the list of
// the latest versions is read from the maker's web site (lines "code|dd|mm|yyyy|text"); when
// this program's line carries a date later than the program file's, the person is asked
// whether to download it. Nothing is ever downloaded or run here: the caller starts the
// download when the answer is yes.

#include <QDialog>
#include <QString>
#include <QStringList>

class QCheckBox;
class QLabel;
class QPushButton;
class QSpinBox;

namespace qo {

// automatico 1 from start-up, 0 when the person asks; true when a newer version exists and
// the person answered yes to its download.
bool ControllaAggiornamenti(int automatico);

// The code of this program in the list.
inline const QString CodiceProgrammaAggiornamenti = QStringLiteral("QUILL3");
// The address of the list of the latest versions; empty: the maker's (tests point it to a
// local server).
extern QString IndirizzoListaAggiornamenti;
// The check already ran since the program started.
extern bool ControlloAggiornamentiFatto;
// The current attempt: 0 none, 1 the list could not be asked for, 2 its text could not be
// read, 3 no page came back.
extern int ErroreAggiornamenti;
// The lines of the list read by the last attempt.
extern QStringList RigheListaAggiornamenti;
// Globals back to their start values.
void AzzeraStatoAggiornamenti();

// The message when the list cannot be read.
QString TestoListaNonRaggiungibile();

// The attempts to read the list (three, waiting longer each time); the answer to the download
// question.
bool VerificaAggiornamenti();
// The steps of one attempt: ask for the list, copy its lines, judge them (ultimo: the last
// attempt, which says what it found in any case).
void CaricaListaAggiornamenti();
void CopiaPaginaAggiornamenti();
bool ValutaListaAggiornamenti(bool ultimo);

// What a list says against the program's date (dd/mm/yyyy): nessuna the line of this program
// is missing or its date impossible; the date text of the list and the question's tail text.
struct EsitoListaAggiornamenti {
  bool trovata = false;     // a line with a valid date
  bool piuRecente = false;  // later than the program's date
  QString dataTesto;        // dd/mm/yyyy of the list's line
  QString testo;            // the text after the date
};
EsitoListaAggiornamenti LeggiListaAggiornamenti(const QStringList& righe,
                                                const QString& dataProgramma);
// The date of the program file, as the check compares it (tests set it; empty: the file's).
extern QString DataProgrammaAggiornamenti;

// "Controllo Aggiornamenti".
class TFormTestAgg : public QDialog {
  Q_OBJECT

 public:
  explicit TFormTestAgg(QWidget* genitore = nullptr);

  QCheckBox* CheckBox1;
  QLabel* Label4;
  QSpinBox* JvSpinEdit1;
  QLabel* Label5;
  QPushButton* BitBtn1;
  QPushButton* BitBtn2;
  QWidget* PanelPulsanti;
  // The answer kept by "Avvia verifica".
  bool risultato = false;

 public slots:
  void BitBtn1Click();
  void BitBtn2Click();
  void CheckBox1Click();
  void FormShow();

 protected:
  void showEvent(QShowEvent* evento) override;
};

}  // namespace qo
