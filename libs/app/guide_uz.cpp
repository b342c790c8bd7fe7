/*
 * Holds the Uzbek user guide in Latin script, built into the program as one Markdown text with the
 * same marks as the English one. It is a text of its own and not generated from the English guide,
 * so a change of a feature, key or default size has to be made in both. The kitchen section,
 * "Oshxona", stands between hardware and checks and has no counterpart in guide_text_en, so the
 * sections of the two texts cannot be paired by their position. Quoted button and field names are
 * plain text here, so renaming a label elsewhere does not change them.
 */
#include <string_view>

namespace velk {

// The view points at a literal with static storage, so it stays valid for the whole run and nobody
// has to free it. Its size counts bytes, not letters: characters such as "›", "«" and "№"-like
// signs outside ASCII take several bytes in UTF-8, so cutting the text at an arbitrary offset can
// split one. Most apostrophes are the ASCII sign, but "bo‘yicha" and "Oʻyiq" also occur with other
// characters, and a bytewise search for a word must use the same one. The raw string needs no
// escapes for quotes or apostrophes, and only the closing parenthesis with GUIDE and a quote ends
// it.
std::string_view guide_text_uz() {
  return R"GUIDE(# VELK bilan qanday ishlash kerak

VELK korpus mebelini (shkaflar, oshxonalar, komodlar, stellajlar) loyihalaydi va uni tayyorlash uchun kerakli hamma narsani hisoblaydi: o'lchamlari va kromkasi bilan detallar, teshiklar, listlarni bichish kartalari, furnitura, og'irlik va narx. Dastur Bazis modellarini (`.b3d`) va fragmentlarini (`.fr3d`) ochadi, o'z loyihalarini `.velk` fayllariga saqlaydi, Fayl › Eksport › Bazis-Mebelshchik modeli (.b3d)… esa Bazis uchun model yozadi.

## Oyna
- **Asboblar paneli** yuqorida: Yangi, Ochish, Saqlash, Boshqacha saqlash, Bekor qilish, Qaytarish, Eksport, Tahlil, Skript va to'rtta asosiy ko'rinish 3D, Old, Detallar va Bichish; ulardan keyin loyiha nomi va detallar soni. Tugma ustiga olib borilsa, maslahat chiqadi.
- **Menyu qatori** uning ostida: Fayl, Tahrir, Ko'rinish, Qo'shish, O'zgartirish, Vositalar va Yordam. Band tugmasi o'ngda ko'rsatiladi, masalan Saqlash yonida Ctrl+S.
- **Hujjat yorliqlari**: Boshlash (boshlang'ich sahifa), so'ng har bir ochiq loyiha yoki model uchun yorliq. Nomdan keyingi `*` saqlanmagan o'zgarishlarni bildiradi; xoch yorliqni yopadi va avval ularni saqlash-saqlamaslikni so'raydi; chapdagi "+" yangi loyiha yaratadi.
- **Chapda**: Asboblar (modullar, asboblar va tekshiruvlar palitrasi), Loyiha (materiallar, kromkalar, narxlar) va Furnitura (furnitura kutubxonasi).
- **Markazda**: asosiy ko'rinish — 3D, Old ko'rinish, Detallar yoki Bichish; uni yuqoridagi tugmalar va Ctrl+1 — Ctrl+4 almashtiradi.
- **O'ngda**: AI yordamchisi (chat), Model tuzilmasi (loyiha daraxti) va Xususiyatlar (tanlangan narsa va uning muharriri).
- **Holat qatori** pastda: chapda maslahat, sichqoncha ostidagi tugma matni yoki qizil rangda nima noto'g'ri bo'lgani; o'ngda oxirgi xabar, to'r tugmasi va sozlamalar tugmasi.
- Panel sarlavhasidagi «−» panelni yig'adi, «+» uni yana ochadi (Furnitura pastki chapda avval yig'ilgan). Sarlavhani sudrab, panelni boshqa panel yoniga, boshqa guruhga yoki alohida suzuvchi oynaga chiqarish mumkin.
- Boshlang'ich sahifada: Ochish…, Yangi loyiha, Namunani ochish, Qanday foydalanish va so'nggi fayllar.

## Birinchi mebel 5 qadamda
1. **Material**: Loyiha panelida, Materiallar bo'limida «➕ Yangi material» tugmasini bosing. Nom «LDSP 16», qalinlik 16 mm va 2800 × 2070 mm list to'ldirilgan; keraklisini o'zgartiring va «Material qo'shish»ni bosing. Modullar uchun loyihada material bo'lishi kerak.
2. **Shkaf**: Asboblar panelida, Modullar guruhida Shkaf tugmasini bosing (yoki Qo'shish › Pol shkafi). Boshqalarning o'ng tomonida bitta eshikli 600 × 820 × 560 mm pol shkafi tanlangan holda paydo bo'ladi. Xususiyatlar panelida, detal ma'lumotlari ostida, Kengligi, Balandligi va Chuqurligi maydonlarini bering, masalan 600, 720 va 560; Material uning plitasini tanlaydi.
3. **Tokchalar va to'siqlar**: Xususiyatlar panelida «+ O'rtada to'siq» yoki «+ …-bo'limga tokcha» tugmasini bosing (to'siqlar orasidagi bo'limlar 0 dan sanaladi); har bir yangi qator joyini millimetrda ko'rsatadi, uni o'zgartirish mumkin. Yoki Asboblar panelida (Teshikka panel va fasadlar guruhi) Tokcha yoki To'siq tugmasini bosing va old ko'rinishda teshik ichiga bosing.
4. **Eshiklar va tortmalar**: Eshiklar maydoni eshiklar sonini beradi, «+ Tortma» tortma fasadini qo'shadi. Yoki Asboblar panelida Eshik yoki Tortmalar tugmasini bosing va old ko'rinishda teshikni bosing: eshik petlyalar va teshiklar bilan, tortmalar yo'naltirgichlar bilan qo'yiladi. Asbobni olib tashlash uchun uning tugmasini yana bosing yoki **Esc** ni bosing; asbob tanlanmagan bo'lsa, **Esc** tanlovni bekor qiladi.
5. **Natijalar**: Detallar ko'rinishi (Ctrl+3) har bir detalni materiali, o'lchamlari va kromkasi bilan sanaydi; Bichish ko'rinishi (Ctrl+4) detallarni listlarga joylaydi. Fayl › Eksport bichish kartalari, spetsifikatsiyalar, chizmalar, detal yorliqlari va CNC uchun DXF yozadi.
6. **Narx va og'irlik**: loyiha nomi ostida Loyiha paneli «Materiallar va furnitura …, og'irligi … kg» ni ko'rsatadi. Plita narxi — kartasidagi «1 m² narxi», kromka narxi — «1 metr narxi»; Narxlar va hisob-kitob bo'limida ishlar (arralash, kromkalash, parmalash, ariqcha ochish, yig'ish), furnitura, qo'shimcha xarajatlar va foyda beriladi. Fayl › Eksport › Buyurtmachi uchun narx hisobi (PDF)… buyurtmachi uchun hisobni, Fayl › Eksport › Materiallar smetasi (Excel)… smetani tayyorlaydi.

## Sichqoncha va tugmalar
- **3D ko'rinish**: chap tugma bilan sudrash modelni aylantiradi, o'ng yoki o'rta tugma bilan — suradi; g'ildirak sichqoncha turgan joyga yaqinlashtiradi.
- **Tanlash**: bosish detalni tanlaydi; o'sha joyda tez yana bosish uning orqasidagi detalni tanlaydi. Ctrl+bosish detalni tanlovga qo'shadi yoki undan chiqaradi. Shift bilan sudrash ramka chizadi va unga to'liq tushgan detallarni tanlaydi. Bo'sh joyni bosish tanlovni bekor qiladi.
- **Ko'chirish**: tanlangan detalni sudrash uning obyektlarini bitta o'q bo'ylab butun millimetrlarga suradi; siljish sudrash paytida ko'rinadi. Aniq qiymat uchun O'zgartirish › Ko'chirish (Asboblar panelida Ko'chirish): siljishlarni bering va «Qo'llash (Enter)»ni bosing.
- **Old ko'rinish**: oldidan ko'rilgan model, doim oynaga sig'dirilgan. Bosish tanlaydi, Shift bilan sudrash ramka bilan tanlaydi, sudrash suradi, sichqoncha ostidagi detal o'lchamlari va materialini ko'rsatadi. Bitta tanlangan erkin panel chetlari va burchaklarida kvadratchalar bor: o'lchamini o'zgartirish uchun birini torting.
- **Kontekst menyusi**: o'ng tugma uni tanlangan narsa uchun ochadi: «O'chirish (…)», Blokka guruhlash, Ajratish, Chet bo'yicha yo'naltiruvchi chiziq, Xuddi shu materialni tanlash va Tanlovni bekor qilish.
- **O** barcha eshik va tortmalarni ochadi va yana yopadi; biror narsaga tegadigan detallar qizaradi. Eshiklar va fasadlar tugmasi ichini ko'rish uchun ularni yashiradi.
- **Teshiklar**: teshiklar 3D ko'rinishda kichik qizil belgilar bo'lib ko'rinadi, tanlangan detalning Xususiyatlari ularni sanaydi.
- **M** — chizg'ich: har bir o'lchov uchun ikki nuqtani bosing (detal burchaklari va kontur nuqtalari tortiladi); masofa ko'rinishda va holat qatorida ko'rinadi. **M** ni yana bosish uni o'chiradi.
- **G** — yo'naltiruvchi chiziqlar asbobi: old ko'rinishda bosish tik chiziq qo'yadi, Shift bilan — yotiq; chiziqni sudrab ko'chiring, detallar unga tortiladi. Ko'rinish › Barcha yo'naltiruvchi chiziqlarni o'chirish ularni olib tashlaydi.
- **Materialni almashtirish**: Loyiha panelida uning kartasidagi «…» menyusini oching: Almashtirish › boshqa material — biror narsa tanlangan bo'lsa faqat tanlangan obyektlarda, aks holda butun loyihada. O'chirish hech qayerda ishlatilmagan materialni olib tashlaydi.
- **1**–**5**: old, chap, yuqori, aksonometrik kameralar va hammasini ko'rsatish; oyna aksonometrik kamera bilan ochiladi. 3D ko'rinish ustidagi «4 ta ko'rinish» old, chap, yuqori va 3D ni birdaniga ko'rsatadi.
- **Ctrl+1**–**Ctrl+4**: 3D, old, detallar va bichish ko'rinishlari; **Alt+1**–**Alt+5**: Ko'rinmas chiziqlarsiz, Ko'rinmas chiziqlar ingichka, Karkas, Rentgen va Teksturali rejimlari.
- **Ctrl+S** saqlaydi, **Ctrl+Z** bekor qiladi, **Ctrl+Y** qaytaradi, **Del** o'chiradi, **F7** to'rni ko'rsatadi yoki yashiradi. Tahrir › Sozlamalar… oynasining Tezkor tugmalar bo'limida tugma ustiga bosing va yangi birikmani bosing (Esc — bekor qilish, Backspace — tozalash); «Barcha tugmalarni tiklash» asl tugmalarni qaytaradi. Maydonga yozayotganda harflar maydonga tushadi.
- **Ifodalar**: son yoki formula yozish uchun son maydonini bosing, masalan `W/2-T`, `720-2*16` yoki `(600+4)/3`; chapga yoki o'ngga sudrash qiymatni o'zgartiradi. Shkafda W — eni, H — balandligi, D — chuqurligi, P — sokol, T — plita qalinligi; panelda L, W va T. Maydon nomlarini ko'rish uchun sichqonchani ustiga olib boring.

## Ariqchalar
- **Ariqchalardagi orqa devor**: shkaf Xususiyatlaridagi bu belgi orqa devorni mixlash o'rniga yon devorlar, tub va tomdagi ariqchalarga qo'yadi; Ariqcha orqa chetdan, Ariqcha chuqurligi va Ariqcha kengligi ariqchani belgilaydi, tokcha va to'siqlar orqa devor oldida to'xtaydi.
- **Erkin paneldagi ariqcha**: panelni tanlang; Xususiyatlardagi Kontur bo'limida Paz ni tanlang, eni, chuqurligi va chetdan masofasini bering (old tomon uchun «old yuza» ni belgilang), so'ng panel chizmasida to'g'ri chetni bosing. Ariqcha shu chetning butun uzunligi bo'ylab o'tadi.
- Panel ariqchalari chizmasi ostida sanaladi, har birining o'chirish tugmasi bor. Ular «Ariqcha ochish, 1 m uchun» narxi bo'yicha hisoblanadi; bichishda detal to'liq o'lchamda qoladi.

## Loyihalar, teksturalar, to'r
- **Loyihalar**: har bir loyiha o'z yorlig'ida ochiladi; yorliqni bosish unga o'tkazadi. Saqlash (Ctrl+S) va Boshqacha saqlash… `.velk` faylini yozadi. VELK saqlanmagan ish nusxalarini saqlaydi: nosozlikdan keyin ularni «Saqlanmagan ish» oynasi taklif qiladi.
- **Teksturalar**: material kartasida Tekstura yonidagi tugmani bosing: tekstura tanlash oynasi tekstura papkalarini («+ Papka qo'shish…»), rasmlarni va qidiruvni ko'rsatadi; rasmni materialga berish uchun uni bosing yoki Teksturasiz ni tanlang. «artikul bo‘yicha» material artikuli bo'yicha Baltlaminat rasmini topadi. Teksturali rejim (**Alt+5**) ularni ko'rsatadi.
- **To'r** detallarni joylashtirishga yordam beradi. **F7** yoki holat qatoridagi to'r tugmasi uni ko'rsatadi yoki yashiradi; Tahrir › Sozlamalar… › To'r uning qadamini va necha chiziqda bir asosiy chiziq bo'lishini beradi.
- **Tortma fasadlari**: 0 yoki «avto» balandlikdagi fasad o'zi hisoblanadi: bunday fasadlar teshikning qolganini bo'lishadi.
- **Poldagi to'r**: uzoqlashganda uning qadami o'sadi, chiziqlar qo'shilib ketmasligi uchun.
- **Til**: Tahrir › Sozlamalar… › Til ingliz, rus va o'zbek tillarini darhol almashtiradi; Interfeys masshtabi hamma narsani kattaroq yoki kichikroq qiladi.

## Model tuzilmasi
- Model tuzilmasi paneli loyihani daraxt ko'rinishida ko'rsatadi: shkaflar (Karkas, Orqa devorlar, Eshiklar va Tortmalar bilan), burchak modullari, stoleshnitsalar, bloklar, erkin panellar, furnitura va pogonajlar; guruh yonida detallar soni bor.
- Qatorni bosish o'sha detalni, guruh nomini bosish uning barcha detallarini tanlaydi; Ctrl+bosish tanlovga qo'shadi. O'ng tugma ko'rinishlardagi menyuning o'zini ochadi.
- Qator oldidagi ko'z uning detallarini 3D va old ko'rinishda yashiradi; ular detallar ro'yxati va bichishda qoladi. Yashirinlarni ko'rsatish hammasini qaytaradi.
- Guruhlash tanlangan obyektlardan blok yasaydi: u bir butun holda ko'chiriladi va nusxalanadi. Blok detallarini tanlang (nomini bosing), Guruhni ajratish uning tarkibini bir daraja yuqoriga chiqaradi. Blokda o'ng tugma uni Guruh nomi maydonida qayta nomlashga imkon beradi.

## Shkaflar va alohida panellar
- **Shkaf** o'lchamlaridan quriladi: yon devorlar, tom, tub, orqa devor, sokol, tokchalar, to'siqlar, eshiklar va tortmalar. Uning Xususiyatlarida Nomi, o'lchamlar, Sokol, Eshiklar oralig'i, Material, Eshiklar materiali, Orqa devor, Kromka, to'siqlar, tokchalar va tortmalar ro'yxatlari va Oshxona bo'limi (Petlyalar, Ko'tariladigan eshik, Tortma yo'naltiruvchilari, Dastak, Osmalar va boshqalar) bor.
- **Burchak moduli** va **Stoleshnitsa** (Asboblar yoki Qo'shish menyusi) ham o'z maydonlaridan xuddi shunday quriladi.
- **Erkin panel** (Asboblardagi Panel) — istalgan o'lcham va joydagi bitta plita: stoleshnitsalar, to'ldirgichlar, bezak detallari. Chetlarni qoplash bo'limida kromkani tanlang va chizmadagi chetlarni bosing yoki Barcha qirralar ni bosing; Kontur bo'limida burchakni yumaloqlash (Yumaloqlash), kesish (Faska) yoki dumaloq Oʻyiq qilish mumkin.
- **O'zgartirish**: Ko'chirish, Nusxalash (siljitib, massiv sifatida), Burish, Ko'zgu va Ko'zgu nusxa tanlangan obyektlarga ta'sir qiladi: ularning maydonlari Asboblar panelida chiqadi, «Qo'llash (Enter)» bajaradi. O'zgartirish menyusi tanlanganni joylashtiradi ham: Tiralguncha surish, Birinchi tanlanganning yoniga, Birinchi tanlangan bilan bir tekisda, Polga.
- **Panellarga ajratish** bitta detalni qo'lda o'zgartirish kerak bo'lganda shkafni blok panellariga aylantiradi; shundan keyin shkaf parametrlari amal qilmaydi. Shkafni o'chirish yoki **Del** uni o'chiradi.

## Furnitura va mahkamlagichlar
- **Furnitura kutubxonasi**: Furnitura paneli «+ Papka qo'shish…» bilan qo'shgan papkalaringizdagi Bazis furnitura modellarini (`.fr3d`) ko'rsatadi; Qidiruv ularni saralaydi, Yangilash papkalarni qayta o'qiydi. Joylashtirish modelni modullarning o'ng tomoniga qo'yadi; Xususiyatlarda joyini berish uchun uni Model tuzilmasida bosing.
- **Mahkamlagichlar**: Asboblar panelida Mahkamlagichlar ni bosing va Turi ni tanlang (konfirmat, ekssentrik, shkant…); shkafni (istalgan detalini bosing) yoki Ctrl+bosish bilan bir nechta erkin panelni tanlang va «Tanlanganga qo'llash»ni bosing. Teshiklar har bir birikmaning ikkala detalida paydo bo'ladi.
- Shkafning o'z teshiklari uning Mahkamlagichlar maydonidan, petlyalar va tortma yo'naltiruvchilari Oshxona bo'limidan olinadi.
- Furnitura smeta va narx hisobiga kiradi; dona narxlari Loyiha › Narxlar va hisob-kitob bo'limida beriladi.

## Oshxona
- **Xona**: Qo'shish › Xona… oynasida «Xonani yaratish» tugmasi bilan xona yaratiladi; devorlar uzunligi va qalinligi, deraza, eshik, o'yiq va quvurlar o'lchamlari bilan beriladi.
- **Oshxona rejasi**: Qo'shish › Oshxona rejasi… har bir devor uchun pastki va osma modullar qatorini yozishga imkon beradi, masalan `base:600 sink drawers gap:600`; «Oshxonani qurish» ularni bitta buyruq bilan quradi. Bitta modul Qo'shish › Oshxona moduli dan qo'shiladi.
- **Pogonajlar**: sokol, soyabon va karniz modullar ortidan boradi: modul o'zgarsa yoki surilsa, ular qayta yotqiziladi.
- **Joylashtirish buyruqlari**: O'zgartirish › Xona devoriga, Tiralguncha surish, Birinchi tanlanganning yoniga va Birinchi tanlangan bilan bir tekisda modulni devorga yoki qo'shni modul yoniga qo'yadi.
- **Buyurtma kartasi** (Vositalar › Buyurtma kartasi…) buyurtmachi, telefon, manzil, muddat, to'lovlar va holatni loyiha faylida saqlaydi; Vositalar › Buyurtmalar… bir papkadagi barcha buyurtmalarni ro'yxat qiladi.
- **Kolleksiyalar va narxlar ro'yxati** (Vositalar › Kolleksiyalar va narxlar ro'yxati…) oshxona materiallarini kolleksiya sifatida saqlaydi, kolleksiyani oshxonaga qo'llaydi va Excel narxlar ro'yxatini yozadi.

## Tekshiruvlar
- **Vositalar › Modelni tahlil qilish** (yoki Tahlil) modelni tekshiradi: kesishgan detallar, hech qaysi panelga tushmagan mahkamlagich va furnitura, listdan katta detallar, ochilganda biror narsaga tegadigan eshik va tortmalar, oshxonada esa joylashuv, o'yiqlar va xona.
- «Modelni tahlil qilish — muammolar: …» oynasi topilganlarni sanaydi; qatorni bosish uning detallarini tanlaydi.
- O'zgarishdan keyin tahlilni qayta ishga tushiring: ro'yxat o'zi yangilanmaydi.

## Bazis fayllari
- **Fayl › Ochish…** Bazis modellari `.b3d` va fragmentlari `.fr3d` ni o'qiydi; ular «(Bazis modeli, faqat o'qish uchun)» belgisi bilan faqat o'qish uchun ochiladi.
- **Fayl › Tahrirlanadigan qilish** (asboblar panelidagi Modelni tahrirlash) modeldan o'zgartirib saqlash mumkin bo'lgan VELK loyihasini yasaydi.
- **Fayl › Eksport** modeldan tashqari BAZIS-Bichish loyihasi (XML)… va 1C va CNC uchun Bazis spetsifikatsiyasi (XML)… ni yozadi.
- Vositalar › Bazis skriptini ishga tushirish… loyiha ustida BAZIS-Script dasturini (`.js`) bajaradi; uning barcha o'zgarishlari bitta bekor qilish qadami.

## Sun'iy intellekt yordamchisi bilan tahrirlar (MCP)
- **AI yordamchisi paneli** oddiy so'rovlarni tushunadi: «o'rtaga tokcha qo'sh», «eshiklarni 18 mm qil». Uning sozlamalarida (tishli g'ildirak, «SI sozlamalari: provayder, model, kalit») Provayder, Model va API kaliti beriladi; VELK bulut belgilansa kalit kerak emas, faqat Fayl › Hisob va bulut… orqali kirish kerak.
- Enter yuboradi, Shift+Enter yangi qator boshlaydi, To'xtatish javobni to'xtatadi; «Javobni bekor qilish (…)» u qilgan barcha o'zgarishlarni qaytaradi. Qisqich eskiz yoki fotosurat biriktiradi; rasmni sudrab kiritish yoki Ctrl+V bilan qo'yish ham mumkin. Loyiha chatlari uning fayli yonida saqlanadi.
- **Boshqa dasturlar** ochiq oynaga `velk mcp` va uning `window_connect` vositasi orqali ulanadi; ularning har bir tahriri sizniki kabi bitta bekor qilish qadami.

## Agar nimadir ishlamasa
- Pastki chap burchakdagi qizil qator oxirgi amalda nima noto'g'ri bo'lganini aytadi.
- Xira tugma hozir mavjud emas: sababini bilish uchun sichqonchani ustiga olib boring. Modullar va teshik asboblariga material kerak, Bazis modelini esa avval tahrirlanadigan qilish kerak.
- Old ko'rinishda bosish hech narsa qilmayaptimi? Asbob hali yoqilgan bo'lishi mumkin: uning tugmasini yana bosing. Detallar yashirilgan (Yashirinlarni ko'rsatish) yoki eshiklar va fasadlar o'chirilgan bo'lishi mumkin.
- VELK ishga tushirilgan terminalda `[command]`, `[error]` va `[settings]` kabi qatorlar tafsilotlar bilan ko'rinadi.
- Ctrl+Z oxirgi o'zgarishni, jumladan yordamchi yoki skript qilganini ham bekor qiladi.
)GUIDE";
}

}  // namespace velk
