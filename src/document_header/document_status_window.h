#pragma once

// "Dati": the two small bit sets of a document header, read and corrected box by box. The
// output state (StampatoDoc3: printed, PDF, e-mail, certified mail or portal) and the updates
// made from an invoice or the documents a quote or an order was transferred into
// (ScaricatoMag). A delivery note has no window: its transfer mark is switched.

#include "foundation/windows/modal_window.h"

#include <QString>

#include <array>
#include <cstdint>

class QCheckBox;
class QLabel;
class QPushButton;

namespace qo {

class TFormScaric : public FinestraModale {
  Q_OBJECT

 public:
  explicit TFormScaric(QWidget* genitore = nullptr);

  QLabel* Label_Titolo;
  QLabel* Label_Trasf;
  std::array<QCheckBox*, 5> CheckBox{};  // CheckBox1..CheckBox5, bits 1..5
  QPushButton* Button_Tutti;
  QPushButton* BitBtn1;  // OK
  QPushButton* BitBtn2;  // Annulla

  // The boxes and their captions for the byte of the current type: the output state, or
  // (aggiornamenti) the updates or transfers.
  void Prepara(std::uint8_t stato, bool aggiornamenti, const QString& testoTrasferito);
  // The byte of the ticked boxes (hidden boxes count when ticked); bit 5 only in the transfer
  // window.
  std::uint8_t Stato() const;
  // The second box inverted; the others follow it when visible, cleared when hidden.
  void Tutti();

 private:
  bool trasferimento_ = false;
};

// Opens the window on the byte (or switches a delivery note's mark); true when "OK" was
// pressed or the mark switched, the byte then holding the new state.
bool ModificaStatoDocumento(std::uint8_t& stato, bool aggiornamenti,
                            const QString& testoTrasferito);

}  // namespace qo
