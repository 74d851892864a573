/*
 * Checks how the hero's hands get their weapons, from the save record through the weapon holder to
 * the models shown, the hand entities and the fire values. The holder changes the scene side and
 * the record at once, while the entity side goes through recorded commands, so a test must step a
 * frame, or play the command buffer back itself, before it reads the components. The upgrade
 * manager supplies the fire and bullet values from the gun settings and the saved upgrade levels.
 * Saved hands have to be in place before Start(), because its last frame equips them.
 */
#include "WeaponTestSupport.h"

#include "engine/ecs/EntityCommandBuffer.h"
#include "flow/UpgradeManager.h"
#include "simulation/Components.h"
#include "simulation/WeaponComponents.h"
#include "simulation/state/SaveFile.h"

#include <gtest/gtest.h>

#include <string>

namespace
{

using Characters::CharacterWeapon;
using Characters::MachineGun::FireAngleData;
using Characters::MachineGun::FireRateData;
using Characters::MachineGun::WeaponBullet;
using Engine::Entity;

// Which models of a hand show, as "pistol ak" flags.
struct Shown
{
    bool pistol;
    bool ak;
};

// `hand` is the object's name under the hero, "LeftWeapon" or "RightWeapon". Each model's own
// active flag is read, so the result does not depend on whether a parent is hidden.
void ExpectShown(WeaponGame& game, const std::string& hand, Shown expected)
{
    EXPECT_EQ(game.HeroPart(hand + "/Pistol").activeSelf(), expected.pistol) << hand << " pistol model";
    EXPECT_EQ(game.HeroPart(hand + "/Ak").activeSelf(), expected.ak) << hand << " AK model";
}

// The hand entity holds `type`, owned by the hero, and has fire values exactly when it holds a weapon. Its hand
// flag is written by equipping; a hand never equipped keeps the converted `false`.
void ExpectHandEntity(WeaponGame& game, Entity hand, bool right, CharacterWeaponType type)
{
    const CharacterWeapon* weapon = game.entities().TryGet<CharacterWeapon>(hand);
    // A fatal assertion leaves only this helper, which protects the reads below from a null
    // pointer; the calling test carries on with its next check.
    ASSERT_NE(weapon, nullptr) << (right ? "right" : "left") << " hand entity";
    EXPECT_EQ(weapon->right, right && type != CharacterWeaponType::none);
    EXPECT_EQ(weapon->selected, type);
    EXPECT_EQ(weapon->aimDataEntity, game.hero());
    EXPECT_EQ(game.entities().Has<FireRateData>(hand), type != CharacterWeaponType::none)
        << (right ? "right" : "left") << " hand fire values";
}

// Equipping a hand at the start shows the chosen model and hides the other. A hand saved empty is
// passed over instead, so both of its models keep their authored active state, which is why an
// empty hand expects {true, true} here.
TEST(WeaponModelChangerStart, EquipsTheSavedHandsAndLeavesAHandSavedEmptyAsAuthored)
{
    // The number matches no weapon kind and is quoted in the error text checked at the end of the
    // loop.
    constexpr auto kUnknown = static_cast<CharacterWeaponType>(9);
    struct Row
    {
        const char* name;
        CharacterWeaponType savedLeft;
        CharacterWeaponType savedRight;
        CharacterWeaponType left;
        CharacterWeaponType right;
        Shown leftShown;
        Shown rightShown;
        int errors;
    };
    const Row rows[] = {
        {"a fresh attempt holds the pistol on the right",
         CharacterWeaponType::none,
         CharacterWeaponType::pistol,
         CharacterWeaponType::none,
         CharacterWeaponType::pistol,
         {true, true},
         {true, false},
         0},
        {"a resumed attempt gets both guns back",
         CharacterWeaponType::ak,
         CharacterWeaponType::pistol,
         CharacterWeaponType::ak,
         CharacterWeaponType::pistol,
         {false, true},
         {true, false},
         0},
        {"both hands saved empty stay as authored",
         CharacterWeaponType::none,
         CharacterWeaponType::none,
         CharacterWeaponType::none,
         CharacterWeaponType::none,
         {true, true},
         {true, true},
         0},
        {"an unknown saved type counts as an empty hand",
         kUnknown,
         CharacterWeaponType::ak,
         CharacterWeaponType::none,
         CharacterWeaponType::ak,
         {true, true},
         {false, true},
         1},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        WeaponGame game;
        // Each row has a new game, and the record is filled before Start() so that the holder
        // finds these hands when it equips. A later change to the record would not reach the hands
        // checked below.
        SaveFile& save = SaveFile::instance();
        save.wavesave = 1; // keep the attempt in progress over the level start
        save.gameData.leftHand = row.savedLeft;
        save.gameData.rightHand = row.savedRight;
        game.Start();

        WeaponModelChanger& holder = game.holder();
        EXPECT_EQ(holder.leftType(), row.left);
        EXPECT_EQ(holder.rightType(), row.right);
        ExpectShown(game, "LeftWeapon", row.leftShown);
        ExpectShown(game, "RightWeapon", row.rightShown);
        ExpectHandEntity(game, holder.leftWeapon(), false, row.left);
        ExpectHandEntity(game, holder.rightWeapon(), true, row.right);
        // For the unknown type this means the record is rewritten: 9 goes in and `none` is read
        // back, so the bad value does not stay in the save data.
        EXPECT_EQ(save.gameData.leftHand, row.left) << "the save record follows the hands";
        EXPECT_EQ(save.gameData.rightHand, row.right);

        // The controllers the bridge reads are the shown models' (none for an empty hand).
        const std::string rightModel = row.right == CharacterWeaponType::ak ? "RightWeapon/Ak" : "RightWeapon/Pistol";
        EXPECT_EQ(holder.rightWeaponCon().Get(), row.right == CharacterWeaponType::none
                                                     ? nullptr
                                                     : game.HeroPart(rightModel).GetComponent<WeaponController>());
        // The rows put either an AK or nothing in the left hand, so the path is fixed. A row with
        // a left pistol would need the model chosen as for the right hand above.
        EXPECT_EQ(holder.leftWeaponCon().Get(), row.left == CharacterWeaponType::none
                                                    ? nullptr
                                                    : game.HeroPart("LeftWeapon/Ak").GetComponent<WeaponController>());

        // The same count is expected for this message and for the whole log, so an unrelated error
        // fails the row too.
        EXPECT_EQ(game.game.ErrorsContaining("unknown weapon type 9"), row.errors);
        EXPECT_EQ(static_cast<int>(game.game.errors().size()), row.errors)
            << (game.game.errors().empty() ? "" : game.game.errors().front());
    }
}

// Emptying a hand during play differs from starting with an empty one: here both models are
// switched off, while at the start they are left as authored.
TEST(WeaponModelChangerSetWeapon, EmptyingAHandHidesItsModelsAndStopsItsEntityButKeepsItsFireValues)
{
    WeaponGame game;
    SaveFile::instance().wavesave = 1;
    // Only the left hand is set. The right one is expected to hold its pistol throughout, which
    // the last model check uses to show that emptying one hand leaves the other alone.
    SaveFile::instance().gameData.leftHand = CharacterWeaponType::ak;
    game.Start();
    WeaponModelChanger& holder = game.holder();
    const Entity left = holder.leftWeapon();
    // A copy, not a reference, so the comparison at the end is against the value from before the
    // hand was emptied.
    const FireRateData before = game.entities().Get<FireRateData>(left);

    holder.SetWeapon(CharacterWeaponType::none, false);
    // The entity learns it at the end of the frame's simulation; the scene side and the record at once.
    EXPECT_EQ(game.entities().Get<CharacterWeapon>(left).selected, CharacterWeaponType::ak);
    EXPECT_EQ(holder.leftType(), CharacterWeaponType::none);
    EXPECT_EQ(holder.leftWeaponCon().Get(), nullptr);
    EXPECT_EQ(SaveFile::instance().gameData.leftHand, CharacterWeaponType::none);
    ExpectShown(game, "LeftWeapon", {false, false});
    // The frame plays the recorded change back; until then the entity still holds the AK, as
    // checked above.
    game.game.StepFrames(1);

    const CharacterWeapon& weapon = game.entities().Get<CharacterWeapon>(left);
    EXPECT_EQ(weapon.selected, CharacterWeaponType::none);
    EXPECT_FALSE(weapon.right);
    EXPECT_EQ(weapon.aimDataEntity, game.hero());
    ASSERT_TRUE(game.entities().Has<FireRateData>(left)) << "the fire values stay, unused";
    EXPECT_EQ(game.entities().Get<FireRateData>(left).fireRate, before.fireRate);
    ExpectShown(game, "RightWeapon", {true, false});
    EXPECT_TRUE(game.game.errors().empty()) << game.game.errors().front();
}

// Both ways of equipping must write the fire values afresh even though the weapon kind stays the
// same. Skipping an unchanged kind would leave the old clock and the old upgrade level in place.
TEST(WeaponModelChangerSetWeapon, EquippingAgainRestartsTheShotClockWithTheLatestUpgradeLevels)
{
    struct Row
    {
        const char* name;
        bool noChange; // SetWeaponNoChange instead of SetWeapon(pistol, right)
    };
    for (const Row& row : {Row{"the same type again", false}, Row{"both hands again", true}})
    {
        SCOPED_TRACE(row.name);
        WeaponGame game;
        game.Start();
        WeaponModelChanger& holder = game.holder();
        const Entity right = holder.rightWeapon();
        // A nonzero time is planted so that the reset to 0 can be told from a value that was never
        // touched.
        game.entities().Get<FireRateData>(right).lastShootTime = 7.5;
        // The pistol's table is [0.5, 0.25] and the hero's factor is 0.5, so the interval goes
        // from 0.5 * 0.5 = 0.25 at level 0 to 0.25 * 0.5 = 0.125 at level 1. The new level shows
        // on the entity once the hand is equipped again.
        SaveFile::instance().SetUpgrade(UpgradeType::fireRate);

        if (row.noChange)
        {
            holder.SetWeaponNoChange();
        }
        else
        {
            holder.SetWeapon(CharacterWeaponType::pistol, true);
        }
        game.game.StepFrames(1);

        const FireRateData& rate = game.entities().Get<FireRateData>(right);
        EXPECT_EQ(rate.lastShootTime, 0.0) << "it may fire at once";
        EXPECT_FLOAT_EQ(rate.fireRate, 0.25f * 0.5f) << "fire rate level 1 times the hero's factor";
        EXPECT_EQ(game.entities().Get<CharacterWeapon>(right).selected, CharacterWeaponType::pistol);
        EXPECT_EQ(game.entities().Get<CharacterWeapon>(holder.leftWeapon()).selected, CharacterWeaponType::none);
        EXPECT_FALSE(game.entities().Has<FireRateData>(holder.leftWeapon())) << "an empty hand gets no fire values";
        EXPECT_TRUE(game.game.errors().empty()) << game.game.errors().front();
    }
}

// The levels index the pistol's tables from 0: damage level 2 of [10, 20, 30] is 30, hit amount is
// never raised and stays at the first entry, 1, and five impulse upgrades on [0.5, 1.5] are held
// at the last entry, 1.5.
TEST(UpgradeManagerSetWeaponData, GivesTheWeaponAndItsBulletTemplateTheValuesOfTheSavedLevels)
{
    WeaponGame game;
    game.Start();
    SaveFile& save = SaveFile::instance();
    save.SetUpgrade(UpgradeType::fireRate); // level 1
    save.SetUpgrade(UpgradeType::damage);
    save.SetUpgrade(UpgradeType::damage); // level 2
    for (int i = 0; i < 5; ++i)
    {
        save.SetUpgrade(UpgradeType::impulse); // past the end of the table: its last entry
    }
    Managers::UpgradeManager& upgrades = *Managers::UpgradeManager::instance;
    // A bare entity rather than one of the hero's hands, so the components found on it can only
    // come from the call below.
    const Entity weapon = game.entities().Create();

    Engine::EntityCommandBuffer ecb;
    upgrades.SetWeaponData(CharacterWeaponType::pistol, weapon, ecb);
    // SetWeaponData only records its changes to the weapon. Without the playback the entity would
    // have none of the components read next.
    ecb.Playback(game.entities());

    const FireRateData& rate = game.entities().Get<FireRateData>(weapon);
    EXPECT_EQ(rate.lastShootTime, 0.0);
    EXPECT_FLOAT_EQ(rate.fireRate, 0.25f * 0.5f);
    // The pistol's settings give neither a spread nor a bullet count, so 0 here and 1 below are
    // the values expected when both are left out.
    EXPECT_EQ(game.entities().Get<FireAngleData>(weapon).angle, 0.0f) << "the gun's spread";
    const WeaponBullet& gun = game.entities().Get<WeaponBullet>(weapon);
    EXPECT_EQ(gun.bulletAmount, 1);
    EXPECT_EQ(gun.bullet, game.game.conversion().GetConverted(Engine::TemplateRef("bullets/pistol")))
        << "the gun's bullet template, converted once";

    using namespace SharedECS::Components;
    EXPECT_EQ(game.entities().Get<DamageData>(gun.bullet).damage, 30);
    EXPECT_EQ(game.entities().Get<BulletHitAmount>(gun.bullet).hitAmount, 1);
    EXPECT_EQ(game.entities().Get<BulletImpulse>(gun.bullet).impulse, 1.5f);
    // The first buffer only has to exist on the template; the second must exist and also start
    // empty.
    EXPECT_TRUE(game.entities().Has<Engine::Buffer<BulletHits>>(gun.bullet));
    EXPECT_TRUE(game.entities().GetBuffer<AllBulletHits>(gun.bullet).empty());
    EXPECT_TRUE(game.game.errors().empty()) << game.game.errors().front();
}

// The test content lists settings for the pistol and the AK only, so the bazooka finds none. The
// buffer is never played back: a command count of 0 already shows that the weapon entity would
// stay unchanged.
TEST(UpgradeManagerSetWeaponData, AKindWithoutGunSettingsIsLoggedAndRecordsNothing)
{
    WeaponGame game;
    game.Start();
    const Entity weapon = game.entities().Create();

    Engine::EntityCommandBuffer ecb;
    Managers::UpgradeManager::instance->SetWeaponData(CharacterWeaponType::bazooka, weapon, ecb);

    EXPECT_EQ(ecb.CommandCount(), 0);
    EXPECT_EQ(game.game.ErrorsContaining("no gun settings for \"bazooka\""), 1);
}

} // namespace
