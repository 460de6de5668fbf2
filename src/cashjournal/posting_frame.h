#pragma once

// The posting frame " Conti e codici di prima nota da movimentare ": the four cash-journal
// registrations a document makes ("Imponibile", "Imposta", "Totale", "Pagamento"), each with
// its box, account and movement code, shown from a posting list ("S|04|EIF01|" per row: flag,
// account number, code) and read back into one. The rows editor, the retail sale, the goods
// loading and the supplier posting window embed it.

#include <QGroupBox>
#include <QString>

#include <array>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace qo {

// The frame's built-in defaults by kind of host, and the list of "Azzera".
QString DefaultPnotaVendite();   // "S|04|EIF01|S|05|EIF01|S|06|EIF01|N|01|EVC01|"
QString DefaultPnotaDettaglio(); // "S|04|EIV01|S|05|EIV01|S|06|EIV01|S|09|EV101|"
QString DefaultPnotaAcquisti();  // "S|04|UPF01|S|05|UPF01|S|07|UPF01|N|01||"
QString ListaPnotaAzzerata();    // "S|||S|||S|||S|||"

// The built-in and saved defaults shared by every frame back to their start values
// (AzzeraStatoPrimaNota calls it).
void AzzeraStatoFramePnota();

class TFrameDatPnco : public QGroupBox {
 public:
  explicit TFrameDatPnco(QWidget* genitore, const char* nome = "FrameDatPnco");

  // Prepares the frame: the built-in default of the host's kind, the saved default cRegDef, the
  // accounts in the four combos, then shows sRegistraz.
  void InizioFrameDatPnco(const QString& sRegistraz, const QString& cRegDef, bool dettaglio,
                          bool acquisti);
  // The list read from the rows into risultato; a saved default that is not blank is handed
  // back in sRegisDef, so that the host keeps a default changed in the frame.
  void FineFrameDatPnco(QString& sRegisDef, QString& risultato) const;
  // Shows a list: an empty one is replaced by the saved default, else by the built-in one;
  // an earlier-layout list is converted.
  void CaricaParametriFrame(const QString& lista);
  // The list read from the rows: flag, account number and code of A to D.
  QString ListaDalleRighe() const;
  // Each row's code, account, description and chooser show only while its box is ticked.
  void AbilitaCompPnota();
  void VisModifica(bool visibile);
  void SetModifica(bool modifica);

  static constexpr int Righe = 4;
  std::array<QCheckBox*, Righe> CheckBox{};  // CheckBoxA..D
  std::array<QComboBox*, Righe> ComboBox{};  // ComboBoxA..D
  std::array<QLineEdit*, Righe> Edit{};      // EditA..D
  std::array<QLabel*, Righe> Label{};        // LabelA..D
  std::array<QToolButton*, Righe> SpeedButton{};
  QCheckBox* CheckBox1 = nullptr;       // "Modifica"
  QPushButton* Button1 = nullptr;       // "Leggi da default"
  QPushButton* Button2 = nullptr;       // "Azzera"
  QPushButton* Button3 = nullptr;       // "Salva in default"
  QPushButton* Button_Iniz = nullptr;   // "Inizializza"
  QLabel* Label_H1 = nullptr;

 private:
  void AggiornaDescrizione(int riga);
  void ApplicaModifica();
  void ScegliCodice(int riga);
};

}  // namespace qo
