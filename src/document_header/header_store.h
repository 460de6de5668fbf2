#pragma once

// The rules of the header editor's data: whether the document may still be changed, the
// state group (printed, posted, transferred or collected), the copy of the editor's controls
// back into the header with its checks, the change marking and the search for duplicates of a
// document being inserted.

#include "document_header/current_document.h"
#include "documents/store/document_records.h"

#include <QDate>
#include <QString>

#include <array>
#include <cstdint>

namespace qo {

// A last change before this date value (15 March 2023) is no real moment.
constexpr double DataValoreMinimaModifiche = 45000.0;

// The printed and posted state bytes, copied from the header when the editor is filled,
// changed through the status panel, copied back by the store.
extern std::uint8_t StatoStampatoTestata;
extern std::uint8_t StatoScaricatoTestata;
// Puts the two copies back to their start values (AzzeraStatoFinestraTestata calls it); a
// global added to this file gets its start value there too.
void AzzeraStatoRegistraTestata();

// What the header editor's controls hold, as the person left them: one named field per control
// (the control's object name beside it), texts as typed, and whether the controls that the
// store treats differently when hidden are shown. The window reads it (LeggiControlliTestata)
// and the rules below take it, so that they run on a record with no window.
struct ControlliTestata {
  // Document.
  QString NomeDoc;           // Edit1_NomeDoc
  QString NumeroStampato;    // Edit2
  QDate Data;                // DateTimePicker1
  bool NotaCredito = false;  // CheckBox5_NcReso
  bool NotaCreditoVisibile = false;
  bool IvaPerCassa = false;  // CheckBox_Iva
  bool IvaPerCassaVisibile = false;
  bool Elettronico = false;  // CheckBox_FtPa
  bool ElettronicoVisibile = false;
  bool Semplificata = false;  // CheckBox_Sempl
  bool SplitPayment = false;  // CheckBox_SpPy
  bool SplitPaymentVisibile = false;
  int TipoDocumento = -1;     // RadioGroup1: the chosen item, -1 none
  int VociTipoDocumento = 0;  // its number of items
  bool TipoDocumentoVisibile = false;

  // Party.
  QString Nome1;              // Edit3
  QString Nome2;              // Edit4
  QString Indirizzo;          // Edit5
  QString Cap;                // Edit6
  QString Citta;              // Edit21
  QString Provincia;          // Edit22
  QString Zona;               // Edit23
  QString PartitaIva;         // Edit_Piva
  QString CodiceFiscale;      // Edit_CF
  bool NuovoCliente = false;  // CheckBox4

  // Goods destination and analysis categories.
  QString DestinazioneNome;           // Edit7
  QString DestinazioneIndirizzo;      // Edit8
  QString DestinazioneCitta;          // Edit9
  bool AggiornaDestinazione = false;  // CheckBox_AggDest "Dest.M.": the party's updates reach it
  std::array<QString, 3> Categorie;   // ComboBox1..ComboBox3

  // Discounts, costs, withholding and contributions.
  QString ScontoAggiuntivo;  // Edit30
  bool ScontoAggiuntivoVisibile = true;
  std::array<QString, 3> Sconti;  // Edit13, Edit14, Edit15
  std::array<bool, 3> ScontiVisibili{true, true, true};
  QString Trasporto;      // Edit16
  QString IvaTrasporto;   // Edit17
  QString SpeseVarie;     // Edit18
  QString IvaSpeseVarie;  // Edit19
  QString Bolli;          // Edit20
  QString Ritenuta;       // Edit28
  bool RitenutaVisibile = false;
  QString ImponibileRitenuta;  // Edit28b
  bool ImponibileRitenutaVisibile = false;
  QString Contributi;      // Edit29_Contr
  int TipoContributi = 0;  // ComboBox_Contr: 0 "Cassa", 1 "INPS", 2 "Enasarco"
  QString EsenzioneConai;  // Edit29_Esz
  QString IvaContributi;   // Edit31

  // Work phases.
  QString TipoLavorazione;    // Edit32a
  QString FaseLavorazione;    // Edit32b
  bool FaseConclusa = false;  // CheckBox_Fase

  // State.
  bool Stampato = false;     // CheckBox1
  bool Scaricato = false;    // CheckBox2 (posted, or transferred for types other than DdT)
  bool Trasferito = false;   // CheckBox3 (collected, paid, transferred or the confirmation word)
  bool Sbloccato = false;    // CheckBox6 "Modifica"
  QString TipoPagamento;     // Edit_TpPag
  QString ImportoPagamento;  // Edit_ImPag
  QString DataPagamento;     // Edit_DtPag
};

// What the rules take of the document and the type besides the controls.
struct ContestoTestata {
  int Tipo = 0;                    // TipoDocAttivo
  int Anno = 0;                    // AnnoDocAttivo
  std::int32_t NumDoc = 0;         // NumDocAttivo
  std::uint8_t StatoStampato = 0;  // StatoStampatoTestata
  std::uint8_t StatoScaricato = 0;
  std::uint8_t BloccaTotali = 0;  // the header's TpBloccaTot
  int ModificaTrasferiti = 0;     // the type's lock: 0 free, 1 unlockable, 2 always locked
  bool BloccaDifferitoImmediato = false;
  int DocumentoElettronicoIniz = 0;  // the type's electronic-invoice choice (0..3)
  bool NumeroAlfanumerico = false;   // the printed number is the alphanumeric one
  int CassaPrevidenza = 0;           // the type's contribution kind: 0 fund, 1 INPS, 2 Enasarco
  // The payment label of a type that is not an invoice: the kind's name + " trasferito " + the
  // reference of the document that took it over.
  QString TestoTrasferito;
};
// The context of the current document.
ContestoTestata ContestoTestataAttiva();

// The header made ready to be shown: the discounts, transport, costs and stamp duty rounded by
// their format codes, and a contribution kind of 0 become the type's kind + 1.
void PreparaTestataDaMostrare(Rec_TestFatt2v& testata, const ContestoTestata& x);
// What the controls show of a header: the texts formatted by the fields' codes, the boxes
// ticked by its flags. Categories, visibility and "Modifica" are not the header's: they stay
// as the record starts.
ControlliTestata ControlliDaTestata(const Rec_TestFatt2v& testata, const ContestoTestata& x);

// The lock rule on its inputs: the type's lock parameter (0 free, 1 unlockable, 2 always
// locked), "Modifica" ticked, the type, the output flags, the frozen totals, and the posted and
// transferred boxes.
bool DocumentoModificabile(int modificaTrasferiti, bool sbloccato, int tipo, std::uint8_t stampato,
                           std::uint8_t bloccaTotali, bool scaricato, bool trasferito);
// The lock rule on the editor's controls: the state copies' printed flags and the boxes.
bool DocumentoModificabile(const ControlliTestata& c, const ContestoTestata& x);
// Recomputes DocModificabileOk from the type's lock and the state group (the header's state
// while the editor holds no document).
void CalcolaDocModificabile();

// A document is electronic when its box is ticked and either shown or forced by the type
// ("Si (sempre)" or "Si (modificabile)").
bool DocumentoElettronico(const ControlliTestata& c, const ContestoTestata& x);

// What the state group shows after a click in it.
struct AspettoGruppoStato {
  bool CaselleAbilitate = false;  // CheckBox1..CheckBox3, CheckBox_AggImp; CheckBox_ModDom shown
  std::array<bool, 3> EtichetteRosse{};     // Label_c1..Label_c3: their box is ticked
  bool TipoAbilitato = false;               // RadioGroup1
  bool IvaRossa = false;                    // CheckBox_Iva ticked
  bool PagamentoVisibile = false;           // Edit_TpPag, Edit_ImPag, Edit_DtPag
  bool EtichettaPagamentoVisibile = false;  // Label_Pag_Trasf
  QString EtichettaPagamento;
};
// modificabile: the document may be changed (DocumentoModificabile, or the header's state while
// the window holds no document).
AspettoGruppoStato CalcolaGruppoStato(const ControlliTestata& c, const ContestoTestata& x,
                                      bool modificabile);
// The label of the printed box and of the posted box: the caption and, in parentheses when not
// empty, the output flags or the flag letters of the state copy.
QString EtichettaStatoStampato(const QString& didascalia, std::uint8_t stato);
QString EtichettaStatoScaricato(const QString& didascalia, std::uint8_t stato);

// DataUltmMod takes the moment of the last change when it is a real one and later.
void AggiornaDataUltimaModifica();
// The two headers differ in a field the person may have changed.
bool TestataCambiata(const Rec_TestFatt2v& a, const Rec_TestFatt2v& b);

// The date within the active year: a date of an earlier year becomes 1 January of it, a later
// one 31 December. True when it moved.
bool DataNellAnnoAttivo(int& giorno, int& mese, int& anno, int annoAttivo);

// The header with the controls' values: what RegistraTestata stores, and what the person is
// told about it.
struct EsitoRegistraTestata {
  Rec_TestFatt2v Testata;
  // The date was outside the active year and moved to its nearest end; AvvisoData is the
  // warning that tells it.
  bool DataSpostata = false;
  QString AvvisoData;
  // A number did not read (it became 0); TestoNumeroErrato is the last such text.
  bool NumeriErrati = false;
  QString TestoNumeroErrato;
};
// The controls copied into the header (all but the additional data): texts cleaned, numbers
// read with their format codes, the date brought into the active year, the hidden discount
// fields taken as empty.
EsitoRegistraTestata RegistraTestataDaControlli(const Rec_TestFatt2v& testata,
                                                const ControlliTestata& c,
                                                const ContestoTestata& x);

// Copies the editor's controls into the current header: texts cleaned, numbers read with
// their format codes (an unreadable one becomes 0 and is reported once), the date brought into
// the active year (told when segnalaAnno), the duplicate search of a new document when the type
// asks for it.
void RegistraTestata(bool segnalaAnno);

// The duplicate search of the current document: a match reported as "Documento simile
// presente ..." (or, on request, "Documento già inserito ..." and, when none is found, the
// message that none was). The progressive number found, 0 for none.
int ControllaDuplicatiDoc(bool aRichiesta);

}  // namespace qo
