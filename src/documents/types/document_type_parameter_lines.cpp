/*
 * Two tables are built here that tie each numbered line of the document type settings files to a
 * variable of the parameter set in use, with the default for that line. CreaTracciatiParamDoc
 * fills the type table first and the user table second, and checks each against its expected line
 * count. Building only binds and picks defaults: the variables change later, when the loader
 * applies the defaults and reads the file through the same rows that the saver writes from. A few
 * rows go through RigheSpeciali instead, because their stored form differs from the value in use.
 * The number of a row is its place in files already saved, so renumbering one would make them load
 * into the wrong variables.
 */
#include "documents/types/document_type_parameter_lines.h"

#include "documents/types/document_type_codes.h"
#include "documents/types/document_type_parameters.h"
#include "documents/types/document_types.h"
#include "foundation/dates/dates.h"
#include "foundation/settings/system_settings.h"
#include "foundation/text/text_utils.h"

namespace qo::paramdoc {

namespace {

// The word of the type's default print module 1.
QString ParolaModuloTipo(int tipo) {
  // The caller appends " Def" to this word, so type 1 gets "Fattura Def" and type 2 "F-Proforma
  // Def". Purchase delivery notes and supplier orders share the word of their sales counterparts,
  // while purchase invoices have their own.
  switch (tipo) {
    case TipoDocFattura:
      return QStringLiteral("Fattura");
    case TipoDocDdt:
    case TipoDocDdtAcquisto:
      return QStringLiteral("F-Proforma");
    case TipoDocOrdineCliente:
    case TipoDocOrdineFornitore:
      return QStringLiteral("O-Lavori");
    case TipoDocFatturaAcquisto:
      return QStringLiteral("Fattura Acq");
    // Quotes (4), counter sales (30) and unlisted codes all end here.
    default:
      return QStringLiteral("Preventivo");
  }
}

// LeggiNumerazioneParamDoc finds the numbering rows by comparing the address each one is bound to,
// so those rows must stay bound to these same variables. A row bound elsewhere would be read and
// set aside there, without any error.
void AggiungiRigheTipo(TracciatoParametri& t, RigheSpeciali& s, int tipo, int serie) {
  const bool fattura = TipoDocTra(tipo, {1, 5});
  const bool fatturaODdt = TipoDocTra(tipo, {1, 2, 5, 6});
  t.Testo(1, NomeDocumento, TestoODefault(NomeTipoDocSottotipo(tipo, -1), QStringLiteral("-")));
  // Reading goes straight into NomeDocumento, but writing takes nomeScritto, which the saver fills
  // with "-" when the name is blank.
  t.Ultima().scriviDa = &s.nomeScritto;
  t.Decimale(2, SpeseBolliIniz, 0.0);
  t.Decimale(3, SpeseVarieIniz, 0.0);
  t.Decimale(4, TrasportoIniz, 0.0);
  t.Decimale(5, IvaSpeseVarieIniz, 0.0);
  // Each question takes three consecutive lines: question 1 uses 6, 7 and 8, question 33 uses 102,
  // 103 and 104. The count must match NumDomandeDoc, and index 0 of the arrays stays unused.
  for (int i = 1; i <= 33; ++i) {
    t.Testo(3 * i + 3, NomeDatoAggiuntivo[i], QString());
    t.Testo(3 * i + 4, RispostaDatoAggiuntivo[i], QString());
    t.Intero(3 * i + 5, s.campoRisposta[i], 0);
    // A field number is read once and turned by the loader into a bracketed field name in the
    // answer. Zero is written back in its place, so the next load keeps the saved answer instead
    // of deriving it again.
    t.Ultima().scriviDa = &s.vuoto;
  }
  t.Decimale(105, IvaTrasportoIniz, 0.0);
  // Held as a number because the file stores 1 or 2; after reading, every value except 2 counts as
  // alphanumeric.
  t.Intero(106, s.alfanumerico, 1);
  // For sales invoices the loader sets this to true after reading, whatever the file holds.
  t.Flag(107, InizializzaNumero, true);
  t.Decimale(108, QuantitaIniz, 1.0);
  t.Intero(109, TipoScontoDettaglio, 1);
  t.Intero(110, DigitaFinoA, 6);
  // When modules 2 and 3 are both still "-" after a load, the loader looks for layouts to assign
  // and may save the file. The "-" default is therefore what triggers the first assignment for a
  // new file.
  t.Testo(111, ModuloStampa3, QStringLiteral("-"));
  t.Testo(112, ModuloStampa1, ParolaModuloTipo(tipo) + QStringLiteral(" Def"));
  t.Intero(113, NumeroCopie, 1);
  t.Flag(114, DestinazioneInFE, false);
  t.Testo(115, PrefissoLotto, QStringLiteral("Lotto"));
  t.Intero(116, GestioneColli, 0);
  t.Testo(117, ModuloStampa4, QStringLiteral("-"));
  t.Flag(118, OmettiDescrizioniUguali, false);
  t.Testo(119, ModuloStampa5, QStringLiteral("-"));
  t.Intero(120, PdfAutomatico, fattura ? 1 : 0);
  t.Testo(121, ModuloStampa6, QStringLiteral("-"));
  t.Flag(122, EvidenziaScontoMerce, false);
  // A blank value does not survive loading: the loader replaces it with "SSSS".
  t.Testo(123, DatiPagamentoFE, QString());
  t.Flag(124, PesoConaiInFE, false);
  t.Testo(125, TestoDestinazione1, QString());
  t.Intero(126, CodScadenzaRitenuta, 4);
  t.Testo(127, TestoDestinazione2, QString());
  t.Flag(128, ScadenzarioRitenuta, false);
  t.Testo(129, TestoDestinazione3, QString());
  t.Intero(130, CodScadenzaFornitori, 2);
  t.Testo(131, FormulaPrezzo, QString());
  t.Intero(132, MagazzinoTipo, 0);
  t.Testo(133, FormulaQuantita, QString());
  t.Intero(134, ModuloPredefinito, 1);
  // Of the four posting defaults from here to ContabPrimaNota, invoices of either side start with
  // all on and delivery notes with the warehouse only. Orders, quotes and counter sales start with
  // none.
  t.Flag(135, ContabEstrattoConto, fattura);
  t.Flag(136, ContabMagazzino, fatturaODdt);
  t.Flag(137, RaggruppaArticoliTrasf, false);
  t.Intero(138, RiferimentiTrasf, 1);
  t.Intero(139, RigaRiferimentiTrasf, 1);
  t.Flag(140, ContabScadenzario, fattura);
  t.Flag(141, ContabPrimaNota, fattura);
  t.Flag(142, NotaCreditoIniz, false);
  t.Flag(143, ConversioneOk, true);
  t.Flag(144, GestioneRitenuta, true);
  t.Decimale(145, PercRitenuta, 0.0);
  t.Decimale(146, PercContributi, 0.0);
  t.Decimale(147, IvaContributi, 22.0);
  t.Testo(148, UMGaranzia, QStringLiteral("**"));
  t.Testo(149, TestoGaranzia, QString());
  // The loader and the saver both refresh LunghezzaCodiceParziale from this text, so code that
  // changes it elsewhere must keep the length in step.
  t.Testo(150, CodiceParziale, QString());
  t.Flag(151, ProdottiGaranzia, false);
  t.Flag(152, StampaParziali, false);
  t.Intero(153, AggiornaListiniPers, 0);
  t.Intero(154, GestioneListiniPers, 0);
  t.Intero(155, DatiAggiuntiviTrasf, 0);
  t.Testo(156, ModuloStampa2, QStringLiteral("-"));
  t.Flag(157, ListiniSoloInStampa, false);
  t.Intero(158, GruppiScontoQuantita, 2);
  t.Decimale(159, ScontoGruppo1, 0.0);
  t.Decimale(160, ScontoGruppo2, 0.0);
  t.Decimale(161, ScontoGruppo3, 0.0);
  t.Decimale(162, ScontoGruppo4, 0.0);
  t.Decimale(163, BolliPermille, 0.0);
  t.Decimale(164, BolliSpesaAggiuntiva, 0.0);
  t.Testo(165, BolliFraseChiave, QString());
  t.Flag(166, BolliAutomatici, false);
  t.Flag(167, AumentaRigheDettaglio, false);
  t.Flag(168, RaggruppaDestinatari, false);
  t.Flag(169, SegnalaGiacenzaNegativa, false);
  t.Flag(170, LottoInDescrizione, false);
  t.Flag(171, DigitaDescrizione, false);
  for (int i = 1; i <= 33; ++i) t.Flag(171 + i, AvvisaDatoAggiuntivo[i], false);
  // The loader raises values below 1 to 1 for these same four types, so 0 remains possible only
  // for the others.
  t.Intero(205, ModificaTrasferiti, fatturaODdt ? 1 : 0);
  t.Intero(206, ModuliDaStampare, 0);
  t.Flag(207, Modulo1Differite2Immediate, false);
  t.Intero(208, SpeseVarieConai, 0);
  t.Intero(209, FasiLavorazione, 0);
  t.Intero(210, RigaPagamentiDatiAgg, 0);
  t.FlagInvertito(211, ControlloBuchiNumerazione, fatturaODdt);
  // Series count from 0 and the first has no suffix: series 1 gives "/B", series 2 gives "/C".
  // LeggiNumerazioneParamDoc sets the same default on its own, so a change here must be made there
  // too.
  t.TestoGrezzo(212, SuffissoNumero,
                TipoDocTra(tipo, {1, 2}) && serie > 0 ? QStringLiteral("/") + QChar(u'A' + serie)
                                                      : QString());
  t.Flag(213, SoloNumeroTrasf, false);
  t.Flag(214, BloccaDatiAggiuntivi, false);
  t.Intero(215, CassaPrevidenza, 0);
  t.Flag(216, BloccaDifferitoImmediato, false);
  t.FlagInvertito(217, RitenutaSuIvaNegativa, true);
  t.Intero(218, GiorniConsegna, 0);
  t.Flag(219, BolliConSpese, false);
  t.Intero(220, OrdineRiepilogo, 0);
  t.TestoGrezzo(221, SuffissoFileEdi, QString());
  t.Flag(222, MagazzinoComeFattura, false);
  t.Intero(223, RaggruppamentoArticoli, 0);
  t.Flag(224, MagazzinoSoloImmediate, false);
  t.Flag(225, SommaQuantitaColonna1, false);
  t.Intero(226, ColonnaLotto, 0);
  t.Flag(227, Modulo6RitenutaAcconto, true);
  t.Flag(228, FormulaQuantitaOk, false);
  t.Flag(229, LottoAutomatico, false);
  t.Flag(230, IvaPerCassaIniz, false);
  // The default depends on the working year when the table is built, so a table made before
  // AnnoLavoro changes keeps the old choice.
  t.Intero(231, DocumentoElettronicoIniz, fattura && AnnoLavoro >= 2019 ? 3 : 0);
  t.Flag(232, CercaClienteCodice, false);
  // This default and the next come from the settings, so those must be loaded before the table is
  // built.
  t.Flag(233, OrdineColonnePers, OrdineColonnePersDefaultOk);
  t.Testo(234, OrdineColonne, OrdineColonneDefault);
  for (int i = 1; i <= 6; ++i) {
    t.Testo(233 + 2 * i, EtichettaColonna[i], QString());
    t.Intero(234 + 2 * i, ArrotondaColonna[i], 0);
  }
  t.Flag(247, PecCcOk, false);
  t.Flag(248, PecCcnOk, false);
  t.Testo(249, PecCc, QString());
  t.Testo(250, PecCcn, QString());
  t.Flag(251, PecCcCliente, false);
  t.Intero(252, ColonnaFEDataInizio, 0);
  t.Intero(253, ColonnaFEDataFine, 0);
  t.Intero(254, ColonnaFERifAmm, 0);
  t.Intero(255, ColonnaFETipoDato1, 0);
  t.Intero(256, ColonnaFETesto1, 0);
  t.Intero(257, ColonnaFENumero1, 0);
  t.Intero(258, ColonnaFEData1, 0);
  t.Intero(259, CodiceArticoloFE, 0);
  t.Flag(260, CodiceArticoloFEOk, true);
  t.Testo(261, TipoCodiceArticoloFE, QString());
  for (int i = 1; i <= 99; ++i) {
    t.Testo(260 + 2 * i, RispostaDatoFE[i], QString());
    t.Flag(261 + 2 * i, AvvisaDatoFE[i], false);
  }
  t.Flag(460, ControlloDuplicati, false);
  t.Intero(461, CriterioDuplicati, 0);
  t.Flag(462, BolliPerScadenza, false);
  t.Intero(463, ColonnaFETipoDato2, 0);
  t.Intero(464, ColonnaFETesto2, 0);
  t.Intero(465, ColonnaFENumero2, 0);
  t.Intero(466, ColonnaFEData2, 0);
  t.Testo(467, TipoDatoFE1, QString());
  t.Testo(468, TipoDatoFE2, QString());
  t.Flag(469, DuplicatiAnnoPrecedente, false);
  t.Intero(470, RigheNonValorizzateFE, 3);
  t.Decimale(471, PercImponibileRitenuta, 0.0);
  t.Flag(472, RitenutaSuPercImponibile, false);
  t.FlagInvertito(473, EliminaRigaRifDdtFE, true);
  t.Intero(474, ScontoFE, 1);
  // Zero is not a usable width: the loader turns anything below 15 into 60.
  t.Intero(475, LarghezzaDescrizione, 0);
  t.Flag(476, RigheNonValorizzateDopo, false);
  t.Intero(477, RighePagamentiFE, -1);
  t.Decimale(478, SogliaBolloFE, 0.0);
  t.Flag(479, BolloFEOk, false);
  t.FlagInvertito(480, ContabilizzaInStampa, true);
  t.FlagInvertito(481, ContabilizzaInPdf, true);
  t.FlagInvertito(482, ContabilizzaInMail, true);
  t.Flag(483, ContabilizzaInPec, false);
  t.Flag(484, EliminaRigheCodiceQta0, false);
  t.Flag(485, EliminaRigheSenzaCodiceQta0, false);
  t.Flag(486, EliminaRigheVuote, false);
  for (int i = 1; i <= 6; ++i) t.Testo(486 + i, FormulaColonna[i], QString());
  t.Flag(493, PezziDimensioniFE, true);
  t.Flag(494, TogliLottoDaCodiceFE, false);
  t.Flag(495, NumeroDocInColonna, false);
  t.Intero(496, ColonnaNumeroDoc, 0);
  t.Intero(497, CategoriaPrimaNota, 0);
  t.Intero(498, RiferimentoPrimaNota, 0);
  t.Flag(499, ArticoliConai, false);
  t.Testo(500, FormulaQuantitaUM, QString());
  t.Testo(501, UMFormulaQuantita, QString());
  t.Flag(502, FormulaQuantitaUMOk, false);
  t.Flag(503, CalcolaColonneAggiuntive, false);
  // One line carries both the singular and plural texts, separated by "|". If the second is empty,
  // the loader copies the first into it.
  t.Testo(504, s.evaso, QString());
  t.Flag(505, FormulaPrezzoOk, false);
  t.Flag(506, ArticoliNuoviSenzaCodice, false);
  t.Testo(507, TestoDestinazione4, QString());
  t.Intero(508, ColonnaPuntoVendita, 0);
  t.Intero(509, VariazioneNumero, 0);
  t.Flag(510, RicercaRapidaFornitore, false);
  t.Testo(511, CodiceRicercaRapida, QString());
  t.Intero(512, OrdineDettaglio, 0);
  // Zero means not chosen yet: after a load it becomes 1 for sales invoices and delivery notes, 2
  // for other types. ControlloPartitaIva follows the same rule.
  t.Intero(513, ControlloProgressione, 0);
  t.Flag(514, SoloTotaliInStampa, false);
  t.Flag(515, BolloFESoloEsenti, false);
  t.Flag(516, DuplicaSuBollettario, false);
  t.Intero(517, BollettarioDuplica, 0);
  t.Intero(518, ImmediatoDifferito, 0);
  t.Flag(519, RaggruppaSenzaMisure, false);
  t.Intero(520, GestioneCauzioni, 0);
  t.Flag(521, ScrittaResi, false);
  t.Flag(522, ResiDaCauzioni, false);
  t.Intero(523, QuotaBeniSignificativi, 0);
  t.Flag(524, RaggruppaConDescrizione, false);
  t.Intero(525, CampoNomeModulo, 0);
  t.Intero(526, AnnoVariazioneNumero, 0);
  // Columns 7 to 12 keep label, rounding and formula together, three lines each: column 7 at 527
  // to 529, column 12 at 542 to 544.
  for (int i = 7; i <= 12; ++i) {
    t.Testo(506 + 3 * i, EtichettaColonna[i], QString());
    t.Intero(507 + 3 * i, ArrotondaColonna[i], 0);
    t.Testo(508 + 3 * i, FormulaColonna[i], QString());
  }
  t.Flag(545, BolloACliente, false);
  t.Intero(546, MostraAvvisi, 0);
  t.Decimale(547, IvaSpeseBolliIniz, 0.0);
  t.Testo(548, TestoQuantita, QString());
  t.Intero(549, NumeroAltriDati1, 0);
  t.Intero(550, NumeroAltriDati2, 0);
  t.Testo(551, TestoColliDoc, QString());
  t.Flag(552, GestioneNoteDoc, false);
  t.Flag(553, MostraNoteDoc, false);
  t.Flag(554, GestioneVuoti, false);
  t.Flag(555, GestioneFirma, false);
  t.TestoGrezzo(556, PrefissoNumero, QString());
  t.Intero(557, ControlloPartitaIva, 0);
  t.Decimale(558, IvaPredefinitaDoc, 0.0);
}

// None of these defaults depends on type or series. The saver writes this table only after the
// type file has been written successfully.
void AggiungiRigheUtente(TracciatoParametri& t) {
  t.Flag(1, TestataPrimaInModifica, false);
  t.Intero(2, FiltroRiepilogo1, 0);
  t.Intero(3, FiltroRiepilogo2, 0);
  t.Intero(4, IntervalloRiepilogo, 0);
  t.Flag(5, ArticoliPredefinitiPerCliente, false);
  t.FlagInvertito(6, TestataPrimaInInserimento, true);
  t.Intero(7, DatoAggNomePdf, 0);
  t.Flag(8, DatoAggNomePdfOk, false);
  t.Flag(9, NomePdfPersOk, false);
  t.Testo(10, NomePdfPers, QString());
  t.Flag(11, CartellaDocumentoOk, false);
  t.Testo(12, FileCartellaDocumento, QString());
  t.Intero(13, DatoAggColoreRiepilogo, 0);
  t.Intero(14, ColonnaColoreDettaglio, 0);
  t.Flag(15, ApriPrimoFileCartella, false);
}

}  // namespace

// Both tables start with a fixed name and no rows. The path actually read or written is handed
// over separately by the loader and saver.
TracciatiParamDoc::TracciatiParamDoc()
    : tipo(QStringLiteral("SysDoc.dat")), utente(QStringLiteral("SysDoc_utente.dat")) {}

// The object lives on the heap because rows of the type table point into its own speciali member.
// Copying or moving the structure itself would leave those rows aimed at the old one, so it must
// outlive every use of the rows, including copies of them.
std::unique_ptr<TracciatiParamDoc> CreaTracciatiParamDoc(int tipo, int serie) {
  auto tracciati = std::make_unique<TracciatiParamDoc>();
  AggiungiRigheTipo(tracciati->tipo, tracciati->speciali, tipo, serie);
  // A row added to the layout needs RigheFileTipo raised with it; the user table has its own
  // count.
  tracciati->tipo.Controlla(RigheFileTipo);
  AggiungiRigheUtente(tracciati->utente);
  tracciati->utente.Controlla(RigheFileUtente);
  return tracciati;
}

}  // namespace qo::paramdoc
