#pragma once

// The result viewer "Aggiornamenti" (TFormAgg): a plain text, or the lines of a file, shown
// in a box, printed as plain lines, saved under another name and, when the caller allows,
// edited and written back.

#include <QDialog>
#include <QString>
#include <QStringList>

class QPlainTextEdit;
class QPushButton;

namespace qo {

class TFormAgg : public QDialog {
  Q_OBJECT

 public:
  explicit TFormAgg(QWidget* parent = nullptr);

  QPlainTextEdit* Memo1;
  QPushButton* BitBtn_Chiudi;
  QPushButton* BitBtn_OK;
  QPushButton* BitBtn_Stampa;
  QPushButton* BitBtn_Salva;
  QPushButton* SpeedButton_Cartella;

  // The file written back by "OK" (empty: "OK" only confirms), and the flags of the call.
  QString fileDaScrivere;
  bool confermato = false;
  bool stampato = false;
  bool soloStampa = false;

  QStringList Righe() const;

 public slots:
  void BitBtn_OKClick();
  void BitBtn_StampaClick();
  void BitBtn_SalvaClick();
  void SpeedButton_CartellaClick();

 protected:
  void showEvent(QShowEvent* evento) override;
  void done(int esito) override;
};

// The lines of an edited text as written back: every run of blanks reduced to one.
QStringList RigheRiscritte(const QStringList& righe);

// Shows the text, or the lines of the file when eFile (a file that cannot be read shows the
// single line "<Vuoto> " + the caption), under the title with the caption prefix. "OK",
// "Salva con Nome" and the folder button only for an editable file; "Stampa" with
// pulsanteStampa. True when the person pressed "OK" and, for an editable file, the file was
// written back (a file that cannot be written is reported and the window stays open).
bool VisualizzaTesto(const QString& titolo, const QString& testo, bool modificabile,
                     bool pulsanteStampa, bool carattereProprio, bool senzaACapo, bool eFile);

// A file of the data folder shown read-only under "Storico" and the title in double quotes
// (without "&"); nothing for a blank file name.
void VisualizzaStorico(const QString& titolo, const QString& nomeFile);

// The text of another window's box shown (or printed at once, with the print dialog, without
// showing it), in the given font when its size is above 1 and its name not blank. True when
// something was printed.
bool VisualizzaMemo(const QString& testoSorgente, const QString& titolo, bool salvaModificaOk,
                    bool senzaACapo, bool stampaSubito, const QString& nomeCarattere,
                    int coloreCarattere, int stileCarattere, int dimensioneCarattere);

}  // namespace qo
