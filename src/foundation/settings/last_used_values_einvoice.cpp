/*
 * Holds the remembered choices about electronic invoices as global variables and binds them to
 * numbered lines of the shared table of the file. The rows refer to the globals themselves, so
 * loading, saving and resetting go through the table and this code reads or writes no file of its
 * own. The one function runs while the whole table is being built and adds this topic's rows to
 * those of the other topics. A new value needs three things that agree: its definition, its row
 * with an unused line number, and a row kind that fits its C++ type.
 */
#include "foundation/settings/last_used_values.h"
#include "foundation/settings/last_used_values_lines.h"
#include "foundation/settings/multi_user_settings.h"
#include "foundation/settings/system_settings.h"

// The remembered values of qoultima.dat about one topic, and their lines. Electronic invoices: the
// writer and its checks, sending, the SdI notifications, received invoices and the certified
// mailbox. The values have no initialisers here: their defaults are those of the table, given to
// them before the program starts (last_used_values.cpp) and by every ImpostaDefaultInstallazione.

namespace qo {

// A value computed at startup must not be given to any of these definitions: the order of
// initialisation between source files is not fixed, so it could run after the table has put the
// default in and overwrite it.
int XmlTipoAnteprima;
bool FirmaImpostataOk;
bool DatiSdiControllaPrecOk;
int DatiSdiOpzione;
QString ColonneControlloFe;
bool XmlCopiaHtmlOk;
bool XmlAltriDatiOk;
bool XmlMantieniTabelleOk;
bool XmlEnasarcoRitenutaOk;
bool FeVisDatiAnagraficaOk;
bool FeVisDatiAggiuntiviOk;
bool XmlEnasarcoAltriDatiOk;
int XmlLinkControllo;
bool InvioPecImpostatoOk;
bool XmlEnasarcoCassaOk;
int CanaleTrasmissioneFe;
QString XmlEnasarcoCausale;
// The index is 1-based: elements 1 to 7 have lines in the table below, element 0 has none and so
// is neither loaded nor saved through it.
QString NomeParamImportaXml[8];
bool XmlTastoPecPaOk;
bool XmlLineeDdtOk;
bool XmlControlloBancaOk;
bool XmlControlloDataOk;
bool XmlControlloPagamentiOk;
bool XmlControlloBollettariOk;
bool XmlControlloDateOk;
bool DatiSdiAggiornaPrecOk;
bool DatiSdiIncongruenzeOk;
int DatiSdiDopo;
QString DatiSdiCartella;
bool XmlControlloTotaliOk;
bool XmlEnasarcoRiepilogoIvaOk;
bool XmlDatiOrdiniOk;
int ControlloFeGiorni;
int ControlloFeData;
bool ControlloFEAllAvvioOk;
bool ControlloFeModo;
QString ControlloFeBollettari;
// Only elements 2 and 3 get a line in this topic, and their two lines are far apart (700 and 739).
QString AccountPecLettura[4];
bool PecSdiUltimeOk;
bool PecSdiDalOk;
int PecSdiFine;
double PecSdiUltime;
double PecSdiDal;
double PecSdiAl;
QString PecSdiCartella;
double PecSdiDaNumero;
double PecSdiANumero;
bool PecSdiDaNumeroOk;
bool PecFeUltimeOk;
bool PecSdiScaricaAcquistiOk;
bool PecFeImportaOk;
bool XmlMessaggioOkOk;
int PecSdiAccount;
bool PecFeDalOk;
int PecFeFine;
double PecFeUltime;
double PecFeDal;
double PecFeAl;
QString PecFeCartella;
double PecFeDaNumero;
double PecFeANumero;
bool PecFeDaNumeroOk;
int PecFeAccount;
bool XmlNoCodFiscOk;
int XmlTastiPec;
bool PecSdiSegnaLetteOk;
bool PecFeSegnaLetteOk;
bool ConservazioneLettaOk;
bool XmlControlloModificaOk;

}  // namespace qo

namespace qo::ultima {

// Adds the rows in ascending line order. The gaps between the numbers (110, then 225) belong to
// other topics, so a number missing here is not free for use. A number is the position of the
// value in files already stored by users: renumbering a row would make it read another value's
// line.
void AggiungiRigheFattureElettroniche(TracciatoParametri& t) {
  t.Intero(110, XmlTipoAnteprima, 4);
  // Whether a flag is inverted says nothing about its default: 225 and 511 are inverted with
  // default false, while 465 and 466 are plain with default true. Changing the kind of a row would
  // change how existing files are read.
  t.FlagInvertito(225, FirmaImpostataOk, false);
  t.Flag(411, DatiSdiControllaPrecOk, false);
  t.Intero(421, DatiSdiOpzione, 0);
  t.Testo(449, ColonneControlloFe, QString());
  t.Flag(464, XmlCopiaHtmlOk, false);
  t.Flag(465, XmlAltriDatiOk, true);
  t.Flag(466, XmlMantieniTabelleOk, true);
  t.Flag(467, XmlEnasarcoRitenutaOk, false);
  t.FlagInvertito(469, FeVisDatiAnagraficaOk, true);
  t.Flag(470, FeVisDatiAggiuntiviOk, false);
  t.Flag(475, XmlEnasarcoAltriDatiOk, false);
  t.Intero(494, XmlLinkControllo, 0);
  t.FlagInvertito(511, InvioPecImpostatoOk, false);
  t.FlagInvertito(512, XmlEnasarcoCassaOk, true);
  // The only negative default in this topic: after a reset the value is -1, which stays distinct
  // from a stored 0.
  t.Intero(557, CanaleTrasmissioneFe, -1);
  t.Testo(590, XmlEnasarcoCausale, QString());
  t.Testo(592, NomeParamImportaXml[1], QStringLiteral("DatiImportaXml1"));
  t.Testo(593, NomeParamImportaXml[2], QStringLiteral("DatiImportaXml2"));
  t.Testo(594, NomeParamImportaXml[3], QStringLiteral("DatiImportaXml3"));
  t.Testo(595, NomeParamImportaXml[4], QStringLiteral("DatiImportaXml4"));
  t.Testo(596, NomeParamImportaXml[5], QStringLiteral("DatiImportaXml5"));
  t.Testo(597, NomeParamImportaXml[6], QStringLiteral("DatiImportaXml6"));
  t.Testo(598, NomeParamImportaXml[7], QStringLiteral("DatiImportaXml7"));
  t.Flag(642, XmlTastoPecPaOk, false);
  t.FlagInvertito(652, XmlLineeDdtOk, true);
  t.FlagInvertito(653, XmlControlloBancaOk, true);
  t.FlagInvertito(654, XmlControlloDataOk, true);
  t.Flag(657, XmlControlloPagamentiOk, false);
  t.Flag(658, XmlControlloBollettariOk, false);
  t.Flag(659, XmlControlloDateOk, false);
  t.FlagInvertito(660, DatiSdiAggiornaPrecOk, true);
  t.FlagInvertito(661, DatiSdiIncongruenzeOk, true);
  t.Intero(662, DatiSdiDopo, 0);
  t.Testo(663, DatiSdiCartella, QString());
  t.Flag(664, XmlControlloTotaliOk, false);
  t.FlagInvertito(665, XmlEnasarcoRiepilogoIvaOk, true);
  t.Flag(679, XmlDatiOrdiniOk, false);
  t.Intero(695, ControlloFeGiorni, 0);
  t.Intero(696, ControlloFeData, 0);
  t.Flag(697, ControlloFEAllAvvioOk, false);
  t.Flag(698, ControlloFeModo, false);
  t.Testo(699, ControlloFeBollettari, QString());
  t.Testo(700, AccountPecLettura[2], QString());
  // The PecSdi values and the PecFe values further down mirror each other, but not at one fixed
  // distance: PecSdiUltime is on 706 and PecFeUltime on 747 (41 apart), PecSdiDaNumero on 715 and
  // PecFeDaNumero on 751 (36 apart). Deriving one group's lines from the other's would therefore
  // bind wrong lines.
  t.FlagInvertito(703, PecSdiUltimeOk, true);
  t.FlagInvertito(704, PecSdiDalOk, true);
  t.Intero(705, PecSdiFine, 2);
  t.Decimale(706, PecSdiUltime, 0.0);
  t.Decimale(707, PecSdiDal, 0.0);
  t.Decimale(708, PecSdiAl, 0.0);
  t.Testo(709, PecSdiCartella, QString());
  t.Decimale(715, PecSdiDaNumero, 0.0);
  t.Decimale(716, PecSdiANumero, 0.0);
  t.Flag(717, PecSdiDaNumeroOk, false);
  t.FlagInvertito(719, PecFeUltimeOk, true);
  t.FlagInvertito(720, PecSdiScaricaAcquistiOk, true);
  t.Flag(721, PecFeImportaOk, false);
  t.FlagInvertito(724, XmlMessaggioOkOk, true);
  t.Intero(725, PecSdiAccount, 0);
  t.Testo(739, AccountPecLettura[3], QString());
  t.FlagInvertito(745, PecFeDalOk, true);
  t.Intero(746, PecFeFine, 2);
  t.Decimale(747, PecFeUltime, 0.0);
  t.Decimale(748, PecFeDal, 0.0);
  t.Decimale(749, PecFeAl, 0.0);
  t.Testo(750, PecFeCartella, QString());
  t.Decimale(751, PecFeDaNumero, 0.0);
  t.Decimale(752, PecFeANumero, 0.0);
  t.Flag(753, PecFeDaNumeroOk, false);
  t.Intero(754, PecFeAccount, 0);
  t.Flag(757, XmlNoCodFiscOk, false);
  t.Intero(812, XmlTastiPec, 0);
  t.FlagInvertito(819, PecSdiSegnaLetteOk, true);
  t.FlagInvertito(820, PecFeSegnaLetteOk, true);
  t.Flag(825, ConservazioneLettaOk, false);
  t.FlagInvertito(826, XmlControlloModificaOk, true);
}

}  // namespace qo::ultima
