#pragma once

// The receipt window TFormRegCas ("Stampa scontrino fiscale") and the entry the sale window
// calls. The window is a view of one ValoriScontrino: it shows the value, writes every edit
// back into it, and leaves the rules to the receipt engine.

#include "foundation/windows/modal_window.h"
#include "retail/register/receipt.h"

#include <QString>

#include <array>

class QAction;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QMenuBar;
class QPlainTextEdit;
class QPushButton;

namespace qo {

namespace platform {
class Griglia;
struct AspettoCella;
}  // namespace platform

struct StatoVendita;

// The register's globals back to their start values (AzzeraStatoVenditaDettaglio calls it).
void AzzeraStatoRegistratoreCassa();

// The fiscal receipt of the sale's rows: testoTotale the sale total as the sale window shows
// it, tipoPagamento the payment kind chosen in the window or -1 (in), the kind of the first
// payment after the window (out); chiamata 0 menu or tool bar, 1 touch button, 2 daily
// closing. True when a receipt was sent. The payment block of the sale state and FattoreBuono
// are filled for the caller; CassaScaricaMagazzinoOk holds "Scarica magazzino".
bool StampaScontrinoFiscale(StatoVendita& stato, const RigheDocumento& righe,
                            const QString& testoTotale, const QString& codiceFiscale,
                            const QString& codiceLotteria, int& tipoPagamento, int chiamata);

// The work file of the receipt's rows in the Tmp folder.
inline const QString FileRigheRegistratore = QStringLiteral("ArtcRegCas.tmp");

class TFormRegCas : public FinestraModale {
  Q_OBJECT

 public:
  explicit TFormRegCas(QWidget* genitore = nullptr);

  // The value the window shows and edits.
  ValoriScontrino Valori;
  // A receipt reached the register while the window was open.
  bool Inviato = false;

  QMenuBar* MainMenu1;
  QMenu* RegFiscale1;
  QAction* StampaScontrino1;
  QAction* VisualizzaIstruzioni1;
  QAction* Nome1;

  QGroupBox* GroupBox_Riepilogo;
  platform::Griglia* StringGrid1;
  QLineEdit* Edit_Subtotale;
  QLineEdit* Edit_Abbuono;
  QLineEdit* Edit_Totale;
  QLineEdit* Edit_Resto;
  std::array<QLineEdit*, 3> Edit_Pag{};         // Edit_Pag1..Edit_Pag3
  std::array<QComboBox*, 3> ComboBox_Pag{};     // ComboBox_Pag1..ComboBox_Pag3
  std::array<QLabel*, 3> Label_Pag{};           // Label_Pag1..Label_Pag3
  std::array<QPushButton*, 3> BitBtn_NumPag{};  // "1 p", "2 p", "3 p"
  QPushButton* BitBtn_Saldo;                    // "="
  QCheckBox* CheckBox_CodFisc;
  QLineEdit* Edit_CodFisc;
  QPushButton* BitBtn_GeneraCF;
  QLabel* Label_Lotteria;
  QLineEdit* Edit_Lotteria;
  QLabel* Label_Attenzione;
  QCheckBox* CheckBox_Chiudi;
  QCheckBox* CheckBox_Scarica;
  QCheckBox* CheckBox_SoloReparto;
  QCheckBox* CheckBox_Touch;
  QPushButton* BitBtn_Stampa;
  QPushButton* BitBtn_Chiudi;
  QPushButton* BitBtn_Cassa;
  QPushButton* BitBtn_Calcolatrice;
  QPushButton* BitBtn_Cortesia;
  QPushButton* BitBtn_Parametri;
  QPlainTextEdit* Memo1;

  // Fills the controls from Valori; reads them back into it.
  void MostraValori();
  void LeggiValori();
  // The rows kept for "Stampa solo totale reparto": saved to the work file and read back when
  // the box is toggled (this copy when the file cannot be read).
  void ImpostaRigheOriginali(const RigheDocumento& righe);
  // Builds the department rows when asked, computes the summary and fills the grid; warns of
  // a subtotal that differs from the sale's total.
  void MostraRiepilogoScontrino();
  // Number of payments 1..3.
  void ImpostaNumeroPagamenti(int n);
  // The payment kinds' names in the three combos.
  void CaricaNomiPagamenti();
  // The lottery field's colours and warning.
  void ColoriLotteria();
  // The register name, the combos and the lottery field after the settings changed.
  void AggiornaRegistratore();

  // Commands.
  void StampaClick();
  void CassaClick();
  // The touch screen on the window's values; true when it printed a receipt that reached the
  // register.
  bool ApriCassaDaScontrino();
  void SaldoClick();
  void CalcolatriceClick();
  void GeneraCFClick();
  void CortesiaClick();
  void ParametriClick();
  void VisualizzaIstruzioniClick();
  void SoloRepartoClick();
  void CodFiscClick();
  void AbbuonoClick();
  void PagamentoClick();
  void AbbuonoChange();
  void AbbuonoExit();
  void PagamentoExit(int indice);

 protected:
  bool eventFilter(QObject* oggetto, QEvent* evento) override;
  void FormShow() override;

 private:
  void ColoraCellaRiepilogo(int colonna, int riga, platform::AspettoCella& aspetto) const;

  RigheDocumento righeOriginali_;
  bool ultimoClickPagamento_ = false;
  bool mostrando_ = false;  // the controls are being filled: their signals change nothing
  bool riempita_ = false;   // the window was filled once
};

}  // namespace qo
